// The service declarations against their catalogue: every generated
// description equals its rows (a method moved, a parameter renamed or given
// another table is seen), the catalogue's own shape (interfaces, GUIDs,
// indexes, creation ranks, tables of the program's base), a digest per
// family that pins the catalogue as it was made, and calls of generated
// interfaces carried through their proxies.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../net/AideProxies.h"
#include "../values/AideFormat.h"
#include "DossierSource.h"
#include "net/AppelsGeneres.h"
#include "services/declarations/ObjetsParametresServices.h"
#include "services/declarations/ServicesLetters.h"
#include "services/declarations/ServicesParameters.h"

namespace grd {
namespace {

struct TLigneCatalogue {
  std::string Interface, Guid, Famille, Classe, Rang, Table, Acces, Resultat, Indice, Methode, Envoi, Parametres;
};

std::vector<TLigneCatalogue> LireCatalogue(const std::string& Texte) {
  std::vector<TLigneCatalogue> L;
  std::istringstream In(Texte);
  std::string Ligne;
  bool Entete = true;
  while (std::getline(In, Ligne)) {
    if (Ligne.empty() || Ligne[0] == '#') continue;
    if (Entete) {
      Entete = false;
      continue;
    }
    std::vector<std::string> c;
    std::string::size_type d = 0, f;
    while ((f = Ligne.find('\t', d)) != std::string::npos) {
      c.push_back(Ligne.substr(d, f - d));
      d = f + 1;
    }
    c.push_back(Ligne.substr(d));
    c.resize(12);
    L.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]});
  }
  return L;
}

std::string LireFichier(const std::string& Chemin) {
  std::ifstream f(Chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string TexteCatalogue() {
  return LireFichier(aide_tests::DossierSource() + "/src/services/declarations/Catalogue.tsv");
}

// The catalogue's word for a parameter's type description.
std::string MotDuType(const TDescriptionParametre& p) {
  const TInfoType* t = p.Type;
  if (p.Flux) return "stream";
  if (t == &InfoTypeCardinal) return "u32";
  if (t == &InfoTypeInteger) return "i32";  // "colour" is an i32 as well
  if (t == &InfoTypeWord) return "u16";
  if (t == &InfoTypeBoolean) return "bool";
  if (t == &InfoTypeDateTime) return "date";
  if (t == &InfoTypeDouble) return "real";
  if (t == &InfoTypeString) return "text";
  if (t == &InfoTypeTableauCardinal) return "u32[]";
  if (t == &InfoTypeTableauString) return "text[]";
  if (t == &InfoTypeIResultat()) return "IResultat";
  return std::string(t->Nom);
}

std::string DrapeauDe(Byte d) {
  if (d & pfOut) return "out ";
  if (d & pfVar) return "var ";
  if (d & pfConst) return "const ";
  return "";
}

// The parameters of a description as the catalogue writes them.
std::string ParametresDe(const TDescriptionMethode& m) {
  if (m.Parametres.empty()) return "-";
  std::string s;
  for (const TDescriptionParametre& p : m.Parametres) {
    if (!s.empty()) s += "; ";
    std::string Mot = MotDuType(p);
    s += DrapeauDe(p.Drapeaux) + p.Nom + " " + Mot + (p.Table.empty() ? "" : "@" + p.Table);
  }
  return s;
}

// Every difference between the catalogue's rows and the descriptions, one
// text each.
std::vector<std::string> ComparerCatalogue(const std::vector<TLigneCatalogue>& Lignes,
                                           const std::vector<const TDescriptionInterface*>& Descriptions) {
  std::vector<std::string> Ecarts;
  std::map<std::string, std::vector<const TLigneCatalogue*>> Par;
  std::vector<std::string> Ordre;
  for (const auto& l : Lignes) {
    if (!Par.count(l.Interface)) Ordre.push_back(l.Interface);
    Par[l.Interface].push_back(&l);
  }
  std::set<std::string> Vues;
  for (const TDescriptionInterface* D : Descriptions) {
    Vues.insert(D->Nom);
    auto it = Par.find(D->Nom);
    if (it == Par.end()) {
      Ecarts.push_back(D->Nom + " : absente du catalogue");
      continue;
    }
    const auto& R = it->second;
    const TInterfaceCatalogue* C = D->Catalogue;
    if (!C) {
      Ecarts.push_back(D->Nom + " : sans ligne de catalogue");
      continue;
    }
    const TLigneCatalogue& l0 = *R.front();
    if (D->IID.VersTexte() != l0.Guid) Ecarts.push_back(D->Nom + " : GUID");
    if (C->Famille != l0.Famille || C->Classe != l0.Classe || std::to_string(C->Rang) != l0.Rang ||
        C->Table != l0.Table || C->Acces != l0.Acces)
      Ecarts.push_back(D->Nom + " : famille, classe, rang, table ou accès");
    if (D->Methodes.size() != R.size()) Ecarts.push_back(D->Nom + " : nombre de méthodes");
    for (std::size_t k = 0; k < std::min(D->Methodes.size(), R.size()); ++k) {
      const TDescriptionMethode& m = D->Methodes[k];
      const TLigneCatalogue& l = *R[k];
      const std::string Ou = D->Nom + "." + l.Methode + " (" + l.Indice + ")";
      if (l.Indice != std::to_string(k)) Ecarts.push_back(Ou + " : indice hors de sa place");
      if (m.Nom != l.Methode || std::to_string(m.IndiceDeclare) != l.Indice) Ecarts.push_back(Ou + " : nom ou indice");
      if ((m.TypeResultat != nullptr) != (l.Resultat == "IResultat")) Ecarts.push_back(Ou + " : résultat");
      if (std::to_string(m.OptionsEnvoi) != (l.Envoi.empty() ? "0" : l.Envoi)) Ecarts.push_back(Ou + " : envoi");
      std::string Attendu = std::regex_replace(l.Parametres, std::regex(" colour"), " i32");
      if (ParametresDe(m) != Attendu) Ecarts.push_back(Ou + " : paramètres " + ParametresDe(m));
    }
  }
  for (const auto& n : Ordre)
    if (!Vues.count(n)) Ecarts.push_back(n + " : pas de description");
  return Ecarts;
}

class CatalogueServices : public ::testing::Test {
 protected:
  void SetUp() override {
    essai_proxies::InitialiserProxies();
    InitialiserModuleDeclarationsServices();
  }
};

TEST_F(CatalogueServices, ChaqueDescriptionEgaleSesLignes) {
  const auto Lignes = LireCatalogue(TexteCatalogue());
  ASSERT_FALSE(Lignes.empty());
  const auto Ecarts = ComparerCatalogue(Lignes, DescriptionsCatalogue());
  EXPECT_TRUE(Ecarts.empty()) << Ecarts.size() << " écarts, dont : " << Ecarts.front();
  // And each description holds for its C++ interface.
  for (const TDescriptionInterface* D : DescriptionsCatalogue()) {
    const auto Fautes = VerifierDescriptionInterface(*D);
    EXPECT_TRUE(Fautes.empty()) << D->Nom << " : " << Fautes.front();
  }
}

// What the comparison must see: a change of the rows the declarations were
// not made from.
TEST_F(CatalogueServices, UnEcartDuCatalogueEstVu) {
  const auto Lignes = LireCatalogue(TexteCatalogue());
  auto Ligne = [&](const std::string& I, const std::string& M) {
    return static_cast<std::size_t>(std::find_if(Lignes.begin(), Lignes.end(), [&](const TLigneCatalogue& l) {
                                      return l.Interface == I && l.Methode == M;
                                    }) -
                                    Lignes.begin());
  };
  struct {
    const char* Cas;
    void (*Changer)(std::vector<TLigneCatalogue>&, std::size_t);
    const char* Interface;
    const char* Methode;
  } Cas[] = {
      {"méthode déplacée et renumérotée",
       [](std::vector<TLigneCatalogue>& L, std::size_t i) {
         std::swap(L[i], L[i + 1]);
         std::swap(L[i].Indice, L[i + 1].Indice);
       },
       "IServiceClasse", "ModifierProfPrincipal"},
      {"table d'un numéro changée",
       [](std::vector<TLigneCatalogue>& L, std::size_t i) {
         L[i].Parametres = std::regex_replace(L[i].Parametres, std::regex("@JOURFERIE"), "@COURS");
       },
       "IServiceJourFerie", "ModifierLibelle"},
      {"paramètre renommé",
       [](std::vector<TLigneCatalogue>& L, std::size_t i) {
         L[i].Parametres = std::regex_replace(L[i].Parametres, std::regex("ALibelle"), "ANom");
       },
       "IServiceJourFerie", "ModifierLibelle"},
      {"drapeau changé",
       [](std::vector<TLigneCatalogue>& L, std::size_t i) {
         L[i].Parametres = std::regex_replace(L[i].Parametres, std::regex("const ALibelle"), "var ALibelle");
       },
       "IServiceJourFerie", "ModifierLibelle"},
      {"envoi changé", [](std::vector<TLigneCatalogue>& L, std::size_t i) { L[i].Envoi = ""; }, "IServicePhotos",
       "LirePhoto"},
      {"méthode retirée", [](std::vector<TLigneCatalogue>& L, std::size_t i) { L.erase(L.begin() + static_cast<long>(i)); },
       "IServiceNiveau", "Supprimer"},
  };
  for (const auto& c : Cas) {
    auto Changees = Lignes;
    const std::size_t i = Ligne(c.Interface, c.Methode);
    ASSERT_LT(i + 1, Lignes.size()) << c.Cas;
    c.Changer(Changees, i);
    EXPECT_FALSE(ComparerCatalogue(Changees, DescriptionsCatalogue()).empty()) << c.Cas;
  }
}

TEST_F(CatalogueServices, FormeDuCatalogue) {
  const auto Lignes = LireCatalogue(TexteCatalogue());
  std::map<std::string, std::vector<const TLigneCatalogue*>> Par;
  for (const auto& l : Lignes) Par[l.Interface].push_back(&l);
  // 199 interfaces of the families and the web-entry service; 1,756 + 1
  // methods.
  EXPECT_EQ(Par.size(), 200u);
  EXPECT_EQ(Lignes.size(), 1757u);
  std::set<std::string> Guids, Rangs;
  for (const auto& [Nom, R] : Par) {
    EXPECT_TRUE(Guids.insert(R.front()->Guid).second) << Nom;
    if (R.front()->Rang != "-1") EXPECT_TRUE(Rangs.insert(R.front()->Rang).second) << Nom;
    for (std::size_t k = 0; k < R.size(); ++k) {
      EXPECT_EQ(R[k]->Indice, std::to_string(k)) << Nom;
      EXPECT_EQ(R[k]->Guid, R.front()->Guid) << Nom;
    }
  }
  // Every implementing class has its creation rank; the ENT correspondence
  // has no implementation.
  EXPECT_EQ(Rangs.size(), 199u);
  EXPECT_EQ(Par["IServiceCorrespondanceENT"].front()->Rang, "-1");
  // Every table named is a table of the program's base (by stored name).
  const std::string Items = LireFichier(aide_tests::DossierSource() + "/src/engine/programme/ItemsProgramme.inc");
  std::set<std::string> Tables;
  std::regex Item("\\{\"(\\w+)\", \"(\\w+)\"\\}");
  for (std::sregex_iterator it(Items.begin(), Items.end(), Item), fin; it != fin; ++it) {
    Tables.insert((*it)[2]);
    Tables.insert((*it)[1]);
  }
  std::regex Table("@(\\w+)");
  for (const auto& l : Lignes) {
    if (l.Table != "-") EXPECT_TRUE(Tables.count(l.Table)) << l.Interface << " " << l.Table;
    for (std::sregex_iterator it(l.Parametres.begin(), l.Parametres.end(), Table), fin; it != fin; ++it)
      EXPECT_TRUE(Tables.count((*it)[1])) << l.Interface << "." << l.Methode << " " << (*it)[1];
  }
}

// A digest of each family's rows as the catalogue was made; a change of
// the catalogue must come with its new digest, so it is seen in review.
TEST_F(CatalogueServices, EmpreinteParFamille) {
  std::map<std::string, std::pair<Integer, std::uint32_t>> Vues;
  for (const auto& l : LireCatalogue(TexteCatalogue())) {
    auto& [n, h] = Vues.try_emplace(l.Famille, 0, 2166136261u).first->second;
    ++n;
    for (const std::string* c : {&l.Interface, &l.Guid, &l.Indice, &l.Methode, &l.Resultat, &l.Envoi, &l.Parametres})
      for (char o : *c + "\t") h = (h ^ static_cast<unsigned char>(o)) * 16777619u;
  }
  const std::map<std::string, std::pair<Integer, std::uint32_t>> Attendues = {
#include "EmpreintesCatalogue.inc"
  };
  EXPECT_EQ(Vues, Attendues);
}

// ---- Calls through generated proxies

class TServiceParametresBrevetEssai : public TObjetInterfacable, public virtual IServiceParametresBrevet {
  GRD_CLASSE_EN_LIGNE(TServiceParametresBrevetEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IServiceParametresBrevet)
 public:
  TServiceParametresBrevetEssai() : TObjetInterfacable(nullptr, true) {}
  void ModifierArrondiGeneral(TypeArrondi A) override { Arrondi = A; }
  void ModifierSeuilAffectationMaitrise(TypeGenreAffectationAuto G, Cardinal S) override {
    Genre = G;
    Seuil = S;
  }
  void ModifierUtiliserNomenclatureNOTANET(bool U) override { Nomenclature = U; }
  TypeArrondi Arrondi = PasDArrondi;
  TypeGenreAffectationAuto Genre = Aff_Auto_MaitriseA2;
  Cardinal Seuil = 0;
  bool Nomenclature = false;
};

class TServiceMessagesEssai : public TObjetInterfacable, public virtual IServiceMessagesALire {
  GRD_CLASSE_EN_LIGNE(TServiceMessagesEssai, TObjetInterfacable)
  GRD_INTERFACES(TObjetInterfacable, IServiceMessagesALire)
 public:
  TServiceMessagesEssai() : TObjetInterfacable(nullptr, true) {}
  IPtr<IResultat> GetMessages(Cardinal, TListeMessagesParDestinataire*& L) override {
    L = Creer<TListeMessagesParDestinataire>(false, nullptr, false);
    return IPtr<IResultat>(Creer<TErreur>("refusé"));
  }
  void AjouterMessageAuSPR(const IPtr<IResultat>& M) override { Recu = M ? M->GetMessage() : "nil"; }
  std::string Recu;
};

template <class I>
struct TBouclePar {
  explicit TBouclePar(IInterface* Implementation) {
    Serveur.reset(Creer<TProxyAutoServiceInvocable>());
    Serveur->DeclarerInterface(DescriptionDe<I>());
    Serveur->SetService(I::IID);
    Serveur->SetImplementation(Implementation);
    Serveur->SetMasque(8);
    TFlux f;
    f.F->EcrireObjet(Serveur.get(), nullptr);
    Client = f.Relire<TProxyAutoServiceInvocable>();
    Invocateur = Creer<essai_proxies::TInvocateurBoucle>(Serveur.get());
    Client->SetInvocateur(Invocateur);
    Supports<I>(Client->InterfaceDeBase(), Genere);
  }
  Possede<TProxyAutoServiceInvocable> Serveur;
  Possede<TProxyAutoServiceInvocable> Client;
  essai_proxies::TInvocateurBoucle* Invocateur = nullptr;
  IPtr<I> Genere;
};

TEST_F(CatalogueServices, AppelsParLeProxyGenere) {
  auto* Impl = Creer<TServiceParametresBrevetEssai>();
  IPtr<IInterface> Garde(Impl->InterfaceDeBase());
  TBouclePar<IServiceParametresBrevet> b(Impl);
  ASSERT_TRUE(b.Genere);
  b.Genere->ModifierSeuilAffectationMaitrise(Aff_Auto_Avis, 17);
  EXPECT_EQ(Impl->Genre, Aff_Auto_Avis);
  EXPECT_EQ(Impl->Seuil, 17u);
  EXPECT_EQ(b.Invocateur->DernierIndex, 1 + 3);
  // A one-byte enumeration travels as its raw byte, after its count.
  EXPECT_EQ(Hexa(b.Invocateur->Requete), "01 00 00 00 01 11 00 00 00");
  b.Genere->ModifierArrondiGeneral(PointLePlusProche);
  EXPECT_EQ(Impl->Arrondi, PointLePlusProche);
  b.Genere->ModifierUtiliserNomenclatureNOTANET(true);
  EXPECT_TRUE(Impl->Nomenclature);
}

TEST_F(CatalogueServices, ResultatsInterfacesEtClassesSansForme) {
  auto* Impl = Creer<TServiceMessagesEssai>();
  IPtr<IInterface> Garde(Impl->InterfaceDeBase());
  TBouclePar<IServiceMessagesALire> b(Impl);
  ASSERT_TRUE(b.Genere);
  // Both methods go with the sending flags 6.
  b.Genere->AjouterMessageAuSPR(IPtr<IResultat>(Creer<TErreur>("sauvegarde manquée")));
  EXPECT_EQ(Impl->Recu, "sauvegarde manquée");
  EXPECT_EQ(b.Invocateur->DernieresOptions, 6);
  // A class whose form is not settled refuses to travel.
  TListeMessagesParDestinataire* L = nullptr;
  try {
    b.Genere->GetMessages(3, L);
    FAIL() << "la liste de messages ne doit pas voyager";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("La forme sérialisée de TListeMessagesParDestinataire"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace grd
