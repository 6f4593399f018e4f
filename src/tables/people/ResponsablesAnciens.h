// The responsables of bases written before 11.0.0 (RESPONSABLES, file
// ".REP"): one record per student holding its two responsables side by
// side. The table is only read: as each old record is read, each of its
// two responsables becomes an article of RESPONSABLE (or is found again
// among those already made), and what the older student readers need to
// link them (the old record, the rank, the recipient flags, the GEP number)
// is kept in hand-over maps, emptied at each opening. Bases of 11.0.0.0 and
// later have no such table.
//
// Stored records: 1024 bytes (10.x), 956 (9.x, the children counts in the
// header, shared), 700 (older: shorter names and addresses, no third and
// fourth address lines, work telephone nor country). Key 1 Ident only.
//
// Threads: the GUI thread, while a base is read.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/TableEntite.h"
#include "tables/people/Responsable.h"

namespace grd {

// The Numero, in the new table of its kind (PROFESSION, LIENPARENTE or
// STATUTELEVE), of the article that stands for an Ident of the old
// enumeration table of bases before 10.0.0 (set at start-up by whoever
// knows that table); 0 while unset or unknown.
using TTraductionAncienneEnumeration = std::function<Cardinal(Cardinal AncienIdent)>;
void DefinirTraductionAncienneEnumeration(TTraductionAncienneEnumeration Traduction);
Cardinal TraduireAncienneEnumeration(Cardinal AncienIdent);
// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsResponsablesAnciens();

struct TypeBlocResponsables {
  TypeChaineCourte<25> Nom;
  TypeChaineCourte<25> Prenoms;
  TypeChaineCourte<32> Adresse1;
  TypeChaineCourte<32> Adresse2;
  TypeChaineCourte<32> Adresse3;
  TypeChaineCourte<32> Adresse4;
  TypeChaineCourte<10> CodePostal;
  TypeChaineCourte<32> Ville;
  Cardinal NumeroPays = 0;
  TypeChaineCourte<60> Email;
  Cardinal NumeroSituation = 0;
  Cardinal NumeroCivilite = 0;
  Byte Conserve = 0;  // kept, not converted
  Byte DestinataireBulletin = 0;
  Byte DestinataireCourrier = 0;
  TypeMotDePasseCrypte MotDePasse;
  TypeChaineCourte<20> TelephoneFixe;
  TypeTelephoneResponsable TelephonePortable;
  TypeChaineCourte<20> TelephoneBureau;
  Byte SMSAutorise = 0;
  Byte EmailAutorise = 0;
  Byte EmailProfAutorise = 0;
  Byte MasquerMDP = 0;
  Byte Extrait = 1;  // memory only
  TypeLoginCrypte Login;
  TypeLoginCrypte LoginENT;
  Cardinal NumeroProfession = 0;
  Cardinal IdentSconet = 0;
  Byte AdressePrivee = 0;
  Integer NbEnfantsACharge = 0;
  Integer NbEnfantsSecondDegre = 0;
  Integer NbEnfantsEtablissement = 0;
};

struct TypeResponsables {
  Cardinal Ident = 0;
  Integer NumeroEREGEP = 0;
  TypeBlocResponsables Blocs[2];
};

inline constexpr Integer TailleResponsablesAvant11_0_0 = 1024;
inline constexpr Integer TailleResponsablesAvant10_0_0 = 956;
inline constexpr Integer TailleResponsablesAvant9_0_0 = 700;
// The older scrambled forms: password buffer and its length, login buffer
// and its length.
inline constexpr Cardinal TailleAncienMotDePasseResponsable = 16;
inline constexpr Cardinal TailleAncienLoginResponsable = 36;

class TNetResponsablesAvant11_0_0;
using TBaseNetResponsables = TNetTableEntite<TNetResponsablesAvant11_0_0, TypeResponsables>;

class TNetResponsablesAvant11_0_0 : public TBaseNetResponsables {
  GRD_CLASSE_EN_LIGNE(TNetResponsablesAvant11_0_0, TBaseNetResponsables)
 public:
  using TBaseNetResponsables::TBaseNetResponsables;
  static const TDeclarationTable& Declaration();
  // Below 9.0.0, 10.0.0 and 11.0.0.0 (all four numbers): the reader of that
  // layout; none from 11.0.0.0 on.
  static TClass ClasseLectureResponsables(const TypeVersion& Version);
  TClass ClasseLecture(IPortBase* Base, const TypeVersion& Version) override;
  // The table of Base, the hand-over maps emptied; null for a version that
  // has no such table.
  static TNetResponsablesAvant11_0_0* Ouvrir(IPortBase* Base, const TypeVersion& Version, std::string NomFichier = {},
                                             TPoigneeXi* Cellule = nullptr);

  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // Makes the responsables of the old record just read (see the header).
  IPtr<IResultat> ApresLectureArticle(const void* Stocke, Cardinal Numero, void* Memoire) override;

  // What the older student readers ask.
  static void ResponsablesDeAncienArticle(Cardinal IdentAncien, std::set<Cardinal>& Ensemble);
  static Integer RangDeResponsable(Cardinal Responsable);
  static bool EstDestinataireBulletin(Cardinal Responsable);
  static bool EstDestinataireCourrier(Cardinal Responsable);
  static Integer NumeroEREGEP(Cardinal Responsable);
  static void ViderCorrespondances();

 protected:
  // The layout's own defaults after the common conversion.
  virtual void CompleterLecture(TypeResponsables&) {}
};

class TNetResponsablesAvant10_0_0 : public TNetResponsablesAvant11_0_0 {
  GRD_CLASSE_EN_LIGNE(TNetResponsablesAvant10_0_0, TNetResponsablesAvant11_0_0)
 public:
  using TNetResponsablesAvant11_0_0::TNetResponsablesAvant11_0_0;

 protected:
  void CompleterLecture(TypeResponsables& Article) override;
};

class TNetResponsablesAvant9_0_0 : public TNetResponsablesAvant10_0_0 {
  GRD_CLASSE_EN_LIGNE(TNetResponsablesAvant9_0_0, TNetResponsablesAvant10_0_0)
 public:
  using TNetResponsablesAvant10_0_0::TNetResponsablesAvant10_0_0;

 protected:
  void CompleterLecture(TypeResponsables& Article) override;
};

}  // namespace grd
