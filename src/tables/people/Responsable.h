// The responsables of the students (RESPONSABLE, file ".RSP"): parents and
// other guardians with their identity, address, phones, e-mail and what
// they accept to receive, family situation and profession, children
// counts, national identifier and the web-space credentials (scrambled,
// never shown, traced nor compared by value in a text). A responsable
// exists once whatever the number of its students; the links are their own
// table.
//
// Stored record: 1021 bytes, the memory record field by field (references
// as Idents); bases before 11.0.0 kept the responsables in another table.
// Keys: 1 Ident; 2 Nom, Prenoms, Adresse1, civility (unique); 3 password;
// 4 login; 5 regional workspace login; 6 national identifier.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

struct TypeTelephoneResponsable {
  TypeChaineCourte<20> Indicatif;
  TypeChaineCourte<20> Numero;
};

struct TypeResponsable {
  Cardinal Ident = 0;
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
  Byte EmailModifie = 0;
  Cardinal NumeroSituation = 0;
  Cardinal NumeroCivilite = 0;
  TypeMotDePasseCrypte MotDePasse;
  TypeChaineCourte<20> TelephoneFixe;
  Byte PortableModifie = 0;
  TypeTelephoneResponsable TelephonePortable;
  TypeChaineCourte<20> TelephoneBureau;
  Byte SMSAutorise = 0;
  Byte EmailAutorise = 0;
  Byte EmailProfAutorise = 0;
  Byte MasquerMDP = 0;
  Byte Extrait = 1;  // memory only
  TypeLoginCrypte Login;
  TypeLoginCrypte LoginENT;
  TypeLoginCrypte LoginCAS;
  Cardinal NumeroProfession = 0;
  Cardinal IdentSconet = 0;
  Byte AdressePrivee = 0;
  Integer NbEnfantsACharge = 0;
  Integer NbEnfantsSecondDegre = 0;
  Integer NbEnfantsEtablissement = 0;
};

inline constexpr Integer TailleResponsableStockee = 1021;
// The length of a responsable's generated password.
inline constexpr Integer LongueurMotDePasseResponsable = 12;

class TNetResponsable;
using TBaseNetResponsable = TNetTableEntite<TNetResponsable, TypeResponsable>;

class TNetResponsable : public TBaseNetResponsable {
  GRD_CLASSE_EN_LIGNE(TNetResponsable, TBaseNetResponsable)
 public:
  using TBaseNetResponsable::TBaseNetResponsable;
  static const TDeclarationTable& Declaration();

  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
  // Field by field; the password and logins named without any value.
  IPtr<IResultat> ComparerArticles(const void* Paire1, const void* Paire2) override;
  IPtr<IResultat> ChercherArticleEquivalent(const void* Paire, Integer& Numero) override;
};

class TResponsable : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetResponsable::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeResponsable& Article) { return TNetResponsable::Lire(Numero, Article); }
  static bool LireDansBase(Integer Base, Cardinal Numero, TypeResponsable& Article) {
    return TNetResponsable::LireDansBase(Base, Numero, Article);
  }
  // Zero-filled, empty scrambled logins and password, the mobile prefix
  // given (the base's default), Extrait 1.
  static void Initialiser(TypeResponsable& Article, std::string_view IndicatifParDefaut = {});
  static Integer Nombre() { return TNetResponsable::Nombre(); }
  // The first responsable at or after (Nom, Prenoms, Adresse1) on key 2
  // when the three are not different (trimmed, case and accents ignored);
  // 0 otherwise. The cursor does not move.
  static Cardinal ChercherEquivalent(Integer Base, std::string_view Nom, std::string_view Prenoms,
                                     std::string_view Adresse1);
  static Cardinal Chercher(std::string_view Nom, std::string_view Prenoms, std::string_view Adresse1) {
    return ChercherEquivalent(IndexBaseCourante(), Nom, Prenoms, Adresse1);
  }
  static Cardinal ChercherAvecCivilite(std::string_view Nom, std::string_view Prenoms, std::string_view Adresse1,
                                       Cardinal NumeroCivilite);
  // Type-ahead: the first at or after (Nom, "", "", 0) on key 2; 0 past
  // the end.
  static Cardinal PremierAPartirDe(std::string_view Nom);
  // 12 distinct characters from the upper-case letters and digits of the
  // codes, from the secure source.
  static void GenererMotDePasse(TypeMotDePasseCrypte& MotDePasse);
};

inline Cardinal ResponsableVide() { return 0; }
void ResponsablesDeCivilite(Cardinal Numero, std::vector<Cardinal>& Numeros);
void ResponsablesDePays(Cardinal Numero, std::vector<Cardinal>& Numeros);
void ResponsablesDeProfession(Cardinal Numero, std::vector<Cardinal>& Numeros);
void ResponsablesDeSituation(Cardinal Numero, std::vector<Cardinal>& Numeros);

class TListeResponsable : public TClasseNonInstanciable {
 public:
  static void Tous(std::vector<Cardinal>& Liste);
  // Walking key 2 from Nom while the names are not different.
  static void ParNom(std::string_view Nom, std::vector<Cardinal>& Liste);
  static void ParNomEtPrenoms(std::string_view Nom, std::string_view Prenoms, std::vector<Cardinal>& Liste);
  // The responsables no student is linked to, key 2 order; empty while the
  // links are unknown (never all of them).
  static void SansEleve(std::vector<Cardinal>& Liste);
  // Same address lines, postal code and town (case included) and country.
  static bool MemeAdresse(Cardinal Numero1, Cardinal Numero2);
  static bool PaysUtilise(Cardinal NumeroPays);
  // The responsables of the working selection (Extrait), key 2 order.
  static void Extraits(std::vector<Cardinal>& Liste);
};

// The working selection of responsables (the Extrait flag, memory only):
// changed straight in the current base's index, never through a service,
// the journal or the network, since it is never stored.
class TGestionExtractionResponsable : public TClasseNonInstanciable {
 public:
  // False when absent.
  static bool EstExtrait(Cardinal Numero);
  // Every responsable gets Valeur.
  static void ExtraireTous(bool Valeur);
  // The responsable gets Valeur (absent: nothing).
  static void Extraire(Cardinal Numero, bool Valeur);
  // True: the selection becomes exactly the list; False: the listed ones
  // leave it.
  static void ExtraireListe(const std::vector<Cardinal>& Liste, bool Valeur);
  // Every responsable gets not Valeur, then the listed ones Valeur.
  static void ExtraireExactement(const std::vector<Cardinal>& Liste, bool Valeur);
  // Every responsable in Ident order (key 1).
  static void TousParIdent(std::vector<Cardinal>& Liste);
  // The selection becomes the responsables without students (none while
  // the links are unknown).
  static void ExtraireSansEleve();
};

// After an older base (before 11.0.0.5) is read: the responsables without
// students are deleted.
void SupprimerResponsablesSansEleve(const TypeVersion& VersionBase);

// The number of students linked to a responsable (negative: unknown): set
// by the links table; until then unknown, and no responsable counts as
// without students.
using TNombreElevesResponsable = std::function<Integer(Cardinal Responsable)>;
void DefinirNombreElevesResponsable(TNombreElevesResponsable Nombre);

}  // namespace grd
