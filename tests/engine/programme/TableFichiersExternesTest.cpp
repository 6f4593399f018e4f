// The external-files table in a program's base: files kept in step with
// the articles, names confined to their kind's folder, refusals leaving no
// file behind, and the backups that put a file back when the base was not
// saved after it changed.
#include "engine/programme/TableFichiersExternes.h"

#include <arpa/inet.h>

#include <functional>

#include "EssaiProgramme.h"
#include "FichierESDefaillant.h"
#include "engine/programme/AntivirusIcap.h"
#include "platform/Sockets.h"

namespace grd::essai_programme {
namespace {

class TableFichiersExternes : public DossierEssai {
 protected:
  void SetUp() override {
    DossierEssai::SetUp();
    InitialiserModuleTableFichiersExternes();
    EnregistrerTableFichiersExternes();
    Documents = Dossier + "/documents";
    DefinirDossierApplication([this](std::string_view Cle) {
      return Cle == "DOCUMENTJOINT" ? Documents : Dossier + "/categories";
    });
    DefinirCodeAleatoireBase([](IPortBase*) { return 4242u; });
    Nom = Dossier + "/base.grd";
  }
  void TearDown() override {
    RetirerTableFichiersExternes();
    DefinirDossierApplication({});
    DefinirCodeAleatoireBase({});
    DefinirParametresAntivirus({});
    DefinirJournalAntivirus({});
    DossierEssai::TearDown();
  }

  // A new base file, then that base opened.
  Possede<TGrdCustomNetBase> BaseNeuve() {
    {
      auto Base = NouvelleBase();
      Base->CreerNommee(Nom, {GOF_LectureEcriture}, nullptr, nullptr, {});
    }
    return Rouvrir();
  }
  Possede<TGrdCustomNetBase> Rouvrir() {
    auto Base = NouvelleBase();
    Ouvrir(*Base, Nom);
    return Base;
  }
  static TNetTableFichiersExternes* Table(TGrdCustomNetBase& Base) {
    return dynamic_cast<TNetTableFichiersExternes*>(Base.TableParNom("FICHIEREXTERNE"));
  }
  static Cardinal Ajouter(TNetTableFichiersExternes& T, const std::string& NomFichier, const std::string& Contenu,
                          Cardinal Genre = GenreDocumentJoint) {
    TMemoryStream Flux;
    Flux.Write(Contenu.data(), static_cast<Int64>(Contenu.size()));
    Cardinal Numero = 0;
    T.AjouterFichier(NomFichier, Genre, Numero, Flux);
    return Numero;
  }
  std::string DocJoint(const std::string& NomFichier) const { return Documents + "/DocJoint/4242/" + NomFichier; }

  std::string Documents;
  std::string Nom;
};

Cardinal CodeFichierLeve(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const EResultat& E) {
    auto* R = dynamic_cast<TResultatFichierExterne*>(E.GetResultat());
    return R ? R->Code : 1000;
  }
  return 2000;  // nothing raised
}

TEST_F(TableFichiersExternes, AjoutLectureEtGenres) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  ASSERT_NE(T, nullptr);
  const Cardinal A = Ajouter(*T, "devoir 1.pdf", "contenu A");
  const Cardinal B = Ajouter(*T, "3eme/exercice.odt", "contenu B");
  const Cardinal C = Ajouter(*T, "devoir 1.pdf", "image", GenreInternetCategorie);
  EXPECT_EQ(LireOctets(DocJoint("devoir 1.pdf")), "contenu A");
  EXPECT_EQ(LireOctets(DocJoint("3eme/exercice.odt")), "contenu B");
  EXPECT_EQ(LireOctets(Dossier + "/categories/InternetCategorie/4242/devoir 1.pdf"), "image");
  TypeFichierExterne F;
  ASSERT_TRUE(T->LireFichierExterne(A, F));
  EXPECT_EQ(F.Taille, 9);
  EXPECT_EQ(F.Empreinte, EmpreinteFichierExterne("contenu A"));
  EXPECT_EQ(T->LireContenu(B), "contenu B");
  std::string N;
  T->NomFichier(A, true, N);
  EXPECT_EQ(N, "DocJoint/4242/devoir 1.pdf");
  T->NomFichier(9999, true, N);
  EXPECT_EQ(N, "");
  std::vector<Cardinal> Liste;
  T->NumerosDuGenre(GenreDocumentJoint, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{B, A}));  // key 2: by name
  T->NumerosDuGenre(GenreInternetCategorie, Liste);
  EXPECT_EQ(Liste, (std::vector<Cardinal>{C}));
  std::string Racine;
  T->DossierRacine(Racine);
  EXPECT_EQ(Racine, Documents);
  // Written and read back with the base.
  ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  Base = Possede<TGrdCustomNetBase>();
  Base = Rouvrir();
  T = Table(*Base);
  EXPECT_EQ(T->NombreArticles(), 3);
  EXPECT_EQ(T->LireContenu(A), "contenu A");
}

// The stored article as the file holds it: the canary "ArTi", Ident, kind,
// the name and the digest as a 32-bit byte count then their bytes, the size
// on 64 bits, all little-endian.
TEST_F(TableFichiersExternes, ArticleStockeOctetPourOctet) {
  {
    auto Base = BaseNeuve();
    Ajouter(*Table(*Base), "élève.txt", "bonjour");
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  auto Le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  const std::string Attendu = std::string("ArTi") + Le32(1) + Le32(1) + Le32(11) + "élève.txt" +
                              std::string("\x07\0\0\0\0\0\0\0", 8) + Le32(32) + "F02368945726D5FC2A14EB576F7276C0";
  EXPECT_NE(LireOctets(Nom).find(Attendu), std::string::npos);
}

TEST_F(TableFichiersExternes, DoublonRefuseSansFichierEcrit) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  Ajouter(*T, "devoir.pdf", "premier");
  EXPECT_THROW(Ajouter(*T, "DEVOIR.pdf", "second"), EResultat);
  EXPECT_FALSE(std::filesystem::exists(DocJoint("DEVOIR.pdf")));
  EXPECT_EQ(LireOctets(DocJoint("devoir.pdf")), "premier");
  EXPECT_EQ(T->NombreArticles(), 1);
}

TEST_F(TableFichiersExternes, NomsHostilesRefusesRienHorsDuDossier) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  for (const char* Hostile : {"../../evasion.txt", "/tmp/evasion.txt", "C:\\evasion.txt", "a\r\nb.txt", "..\\x.txt"}) {
    EXPECT_THROW(Ajouter(*T, Hostile, "x"), EExceptionNet) << Hostile;
  }
  EXPECT_EQ(T->NombreArticles(), 0);
  EXPECT_FALSE(std::filesystem::exists(Documents + "/evasion.txt"));
  EXPECT_FALSE(std::filesystem::exists(Documents + "/DocJoint/evasion.txt"));
  // Renaming out of the folder is refused the same way.
  const Cardinal A = Ajouter(*T, "a.txt", "a");
  EXPECT_THROW(T->RenommerFichier(A, "../../a.txt"), EExceptionNet);
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "a");
}

TEST_F(TableFichiersExternes, RenommageVersUnNomPrisRefuseAvantDeplacement) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  const Cardinal A = Ajouter(*T, "a.txt", "a");
  Ajouter(*T, "b.txt", "b");
  EXPECT_THROW(T->RenommerFichier(A, "b.txt"), EResultat);
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "a");
  EXPECT_EQ(LireOctets(DocJoint("b.txt")), "b");
  T->RenommerFichier(A, "c.txt");
  EXPECT_FALSE(std::filesystem::exists(DocJoint("a.txt")));
  EXPECT_EQ(T->LireContenu(A), "a");
  EXPECT_THROW(T->RenommerFichier(9999, "d.txt"), EResultat);
}

TEST_F(TableFichiersExternes, SuppressionEtFichierDejaAbsent) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  const Cardinal A = Ajouter(*T, "a.txt", "a");
  const Cardinal B = Ajouter(*T, "b.txt", "b");
  T->SupprimerFichier(A, false);
  EXPECT_FALSE(std::filesystem::exists(DocJoint("a.txt")));
  EXPECT_FALSE(XiArticleExiste(T->Handle(), A));
  std::filesystem::remove(DocJoint("b.txt"));
  EXPECT_EQ(CodeFichierLeve([&] { T->SupprimerFichier(B, false); }), 9u);
  EXPECT_TRUE(XiArticleExiste(T->Handle(), B)) << "the refused deletion keeps the article";
  T->SupprimerFichier(B, true);
  EXPECT_EQ(T->NombreArticles(), 0);
}

TEST_F(TableFichiersExternes, LectureDUnFichierChangeSurLeDisque) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  const Cardinal A = Ajouter(*T, "a.txt", "avant");
  EcrireOctets(DocJoint("a.txt"), "apres");
  EXPECT_EQ(CodeFichierLeve([&] { T->LireContenu(A); }), 4u);
  std::filesystem::remove(DocJoint("a.txt"));
  EXPECT_EQ(CodeFichierLeve([&] { T->LireContenu(A); }), 2u);
  EXPECT_EQ(CodeFichierLeve([&] { T->LireContenu(9999); }), 6u);
}

TEST_F(TableFichiersExternes, RemplacementAvecEtSansMiseAJour) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  const Cardinal A = Ajouter(*T, "a.txt", "premier");
  TMemoryStream Flux;
  Flux.Write("second contenu", 14);
  T->RemplacerFichier(A, Flux, false);
  TypeFichierExterne F;
  ASSERT_TRUE(T->LireFichierExterne(A, F));
  EXPECT_EQ(F.Taille, 14);
  EXPECT_EQ(F.Empreinte, EmpreinteFichierExterne("second contenu"));
  EXPECT_EQ(LireOctets(Documents + "/_SysTransaction/" + std::to_string(F.Ident)), "premier");
  // Without the update: the file only, the article and the backup as they were.
  TMemoryStream Autre;
  Autre.Write("x", 1);
  T->RemplacerFichier(A, Autre, true);
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "x");
  ASSERT_TRUE(T->LireFichierExterne(A, F));
  EXPECT_EQ(F.Taille, 14);
  EXPECT_EQ(CodeFichierLeve([&] { T->LireContenu(A); }), 4u);
  EXPECT_EQ(LireOctets(Documents + "/_SysTransaction/" + std::to_string(F.Ident)), "premier");
  EXPECT_THROW(T->RemplacerFichier(9999, Autre, false), EResultat);
}

TEST_F(TableFichiersExternes, ChangementNonEnregistreDefaitALaLectureSuivante) {
  Cardinal A = 0, B = 0;
  {
    auto Base = BaseNeuve();
    TNetTableFichiersExternes* T = Table(*Base);
    A = Ajouter(*T, "a.txt", "a enregistre");
    B = Ajouter(*T, "b.txt", "b enregistre");
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    TMemoryStream Flux;
    Flux.Write("a change", 8);
    T->RemplacerFichier(A, Flux, false);
    T->SupprimerFichier(B, false);
    EXPECT_EQ(LireOctets(DocJoint("a.txt")), "a change");
    // The program stops: the base is not saved.
  }
  auto Base = Rouvrir();
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "a enregistre");
  EXPECT_EQ(LireOctets(DocJoint("b.txt")), "b enregistre");
  EXPECT_EQ(Table(*Base)->LireContenu(A), "a enregistre");
  EXPECT_FALSE(std::filesystem::exists(Documents + "/_SysTransaction/1"));
}

TEST_F(TableFichiersExternes, SauvegardeRestanteApresEnregistrementNeDefaitRien) {
  Cardinal A = 0;
  {
    auto Base = BaseNeuve();
    TNetTableFichiersExternes* T = Table(*Base);
    A = Ajouter(*T, "a.txt", "ancien");
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    TMemoryStream Flux;
    Flux.Write("nouveau", 7);
    T->RemplacerFichier(A, Flux, false);
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
  }
  // As if the program had stopped between the base's write and the
  // deletion of the backups.
  TypeFichierExterne F;
  GarderSauvegardeFichierExterne(Documents, 1, "ancien");
  auto Base = Rouvrir();
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "nouveau");
  EXPECT_EQ(Table(*Base)->LireContenu(A), "nouveau");
  EXPECT_TRUE(std::filesystem::is_empty(Documents + "/_SysTransaction"));
}

TEST_F(TableFichiersExternes, AnalyseurInjoignableFichierAccepteEtSignale) {
  TSocket S;
  sockaddr_in Lie{};
  ASSERT_EQ(EcouterTcp(S, AdresseIPv4(htonl(INADDR_LOOPBACK), 0), 1, &Lie), 0);
  const Integer Port = ntohs(Lie.sin_port);
  S.Fermer();
  DefinirJournalAntivirus([](const std::string&, const std::string&, const std::string&) {});
  DefinirParametresAntivirus([Port](TypeParametresSse& P) {
    P.Actif = true;
    P.Adresse = htonl(INADDR_LOOPBACK);
    P.Port = Port;
    return true;
  });
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  TMemoryStream Flux;
  Flux.Write("abc", 3);
  Flux.SetPosition(0);
  Cardinal Numero = 0;
  IPtr<IResultat> NonAnalyse = T->AjouterFichier("a.txt", GenreDocumentJoint, Numero, Flux);
  ASSERT_TRUE(NonAnalyse);
  EXPECT_TRUE(NonAnalyse->EstAnnulation());
  EXPECT_EQ(T->LireContenu(Numero), "abc");
  // A stream left at its end is stored whole, from its start: the scan is
  // asked for exactly those bytes, never skipped as an empty remainder.
  TMemoryStream AuBout;
  AuBout.Write("def", 3);
  NonAnalyse = T->AjouterFichier("b.txt", GenreDocumentJoint, Numero, AuBout);
  EXPECT_TRUE(NonAnalyse) << "stored without a scan";
  EXPECT_EQ(T->LireContenu(Numero), "def");
  TMemoryStream Remplacement;
  Remplacement.Write("ghi", 3);
  EXPECT_TRUE(T->RemplacerFichier(Numero, Remplacement, false)) << "replaced without a scan";
  EXPECT_EQ(T->LireContenu(Numero), "ghi");
}

// "dir/f.pdf", "dir\\f.pdf" and "dir//f.pdf" name one file: one key, the
// second addition refused, the first file kept.
TEST_F(TableFichiersExternes, UnNomQuelsQueSoientSesSeparateurs) {
  auto Base = BaseNeuve();
  TNetTableFichiersExternes* T = Table(*Base);
  const Cardinal A = Ajouter(*T, "dir/f.pdf", "premier");
  for (const char* Autre : {"dir\\f.pdf", "dir//f.pdf", "DIR\\\\F.pdf"}) {
    EXPECT_THROW(Ajouter(*T, Autre, "second"), EResultat) << Autre;
    EXPECT_EQ(LireOctets(DocJoint("dir/f.pdf")), "premier") << Autre;
  }
  EXPECT_EQ(T->NombreArticles(), 1);
  EXPECT_EQ(T->LireContenu(A), "premier");
  // A rename is normalised the same way.
  const Cardinal B = Ajouter(*T, "g.pdf", "autre");
  EXPECT_THROW(T->RenommerFichier(B, "dir\\\\f.pdf"), EResultat);
  T->RenommerFichier(B, "sous\\\\h.pdf");
  TypeFichierExterne F;
  ASSERT_TRUE(T->LireFichierExterne(B, F));
  EXPECT_EQ(F.NomFichier, "sous/h.pdf");
  EXPECT_EQ(LireOctets(DocJoint("sous/h.pdf")), "autre");
}

// The backup of a changed file is on disk before the file changes: the
// program stopped at any byte of a change (the file layer failing from
// there on) leaves the file as the base recorded it, or its backup.
TEST_F(TableFichiersExternes, SauvegardeEcriteAvantLeChangement) {
  struct TCas {
    const char* Nom;
    std::function<void(TNetTableFichiersExternes&, Cardinal)> Changer;
  };
  for (const TCas& Cas : {TCas{"remplacement",
                               [](TNetTableFichiersExternes& T, Cardinal A) {
                                 TMemoryStream Flux;
                                 Flux.Write("change", 6);
                                 T.RemplacerFichier(A, Flux, false);
                               }},
                          TCas{"renommage",
                               [](TNetTableFichiersExternes& T, Cardinal A) { T.RenommerFichier(A, "b.txt"); }},
                          TCas{"suppression",
                               [](TNetTableFichiersExternes& T, Cardinal A) { T.SupprimerFichier(A, false); }}}) {
    SCOPED_TRACE(Cas.Nom);
    bool Complet = false;
    for (Int64 k = 0; !Complet && k < 200; ++k) {
      std::filesystem::remove_all(Documents);
      auto Base = BaseNeuve();
      TNetTableFichiersExternes* T = Table(*Base);
      const Cardinal A = Ajouter(*T, "a.txt", "enregistre");
      ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
      {
        TFichierESDefaillant Panne(k);
        TCoucheFichiersInstallee Couche(Panne);
        try {
          Cas.Changer(*T, A);
        } catch (const std::exception&) {
          // the change failed where the program stopped
        }
        Complet = !Panne.Epuise();
      }
      const bool FichierIntact = LireOctets(DocJoint("a.txt")) == "enregistre";
      const bool Sauvegarde = LireOctets(Documents + "/_SysTransaction/1") == "enregistre";
      EXPECT_TRUE(FichierIntact || Sauvegarde) << "k=" << k;
      if (Complet) EXPECT_TRUE(Sauvegarde);
    }
    EXPECT_TRUE(Complet);
  }
}

// A backup that could not be written back stays, and the read says which
// file keeps a change the base does not know of; a later read puts it back.
TEST_F(TableFichiersExternes, RestaurationEnEchecGardeLaSauvegardeEtLeDit) {
  Cardinal A = 0;
  {
    auto Base = BaseNeuve();
    TNetTableFichiersExternes* T = Table(*Base);
    A = Ajouter(*T, "a.txt", "enregistre");
    ASSERT_EQ(Base->Sauver(nullptr, 1, nullptr), nullptr);
    TMemoryStream Flux;
    Flux.Write("change", 6);
    T->RemplacerFichier(A, Flux, false);
  }
  const std::string Sauvegarde = Documents + "/_SysTransaction/1";
  ASSERT_TRUE(std::filesystem::exists(Sauvegarde));
  {
    TFichierESDefaillant Panne(0, true);  // a full disk: every write fails
    TCoucheFichiersInstallee Couche(Panne);
    auto Base = Rouvrir();
    EXPECT_EQ(LireOctets(DocJoint("a.txt")), "change");
    EXPECT_EQ(LireOctets(Sauvegarde), "enregistre");
    // What the table's step after the read answers.
    IPtr<IResultat> R = Table(*Base)->ApresLecture();
    ASSERT_TRUE(R);
    EXPECT_TRUE(R->EstErreur());
    EXPECT_NE(TexteResultat(R.get()).find(DocJoint("a.txt")), std::string::npos) << TexteResultat(R.get());
    EXPECT_EQ(LireOctets(DocJoint("a.txt")), "change");
    EXPECT_EQ(LireOctets(Sauvegarde), "enregistre");
  }
  auto Base = Rouvrir();
  EXPECT_EQ(LireOctets(DocJoint("a.txt")), "enregistre");
  EXPECT_FALSE(std::filesystem::exists(Sauvegarde));
}

}  // namespace
}  // namespace grd::essai_programme
