// The teachers' extra information (INFOSPROFESSEUR, file ".IFP"): for each
// present teacher, the web-space login and password (scrambled, never
// traced nor shown but where a screen shows them), the postal address, the
// phones with the mobile's dialling code, three e-mail addresses with the
// senders allowed to write to each, the national staff number, the web
// publication settings, the logins of the digital work environment and of
// the single sign-on, the consents to SMS and to the homework-book
// consultation, and the dates of the last password change and of the last
// failed connection. A teacher points at its article (NumeroInfosProfesseur);
// the article does not point back.
//
// Stored record from 11.0.0 on: 1736 bytes, the memory record field by
// field (the country kept as a Numero, not converted). Bases of 10.x: 804
// bytes of ANSI short strings and the older scrambled logins and password;
// 9.x: 752 bytes without dialling code ("+33" given); older bases: 564 bytes
// with one e-mail and the whole address in one text, cut into lines. Every
// older reader stamps both dates with the clock's time.
//
// Keys: 1 Ident; 2 Login (unique, compared descrambled and ignoring case);
// 3 NUMEN; 4 LoginENT.
//
// Threads: the GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/TableEntite.h"
#include "tables/people/InfosAgent.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

// One e-mail address and the senders allowed to write to it (bit n:
// TypeExpediteurMail n).
struct TypeEMailProfesseur {
  TypeChaineCourte<60> EMail;
  Byte Expediteurs = 0;
};

inline constexpr Integer NombreEMailsProfesseur = 3;

struct TypeInfosProfesseur {
  Cardinal Ident = 0;
  TypeLoginCrypte Login;
  TypeMotDePasseCrypte MotDePasseInternet;
  Byte MasquerMotDePasseInternet = 0;
  TypeChaineCourte<32> Adresse1;
  TypeChaineCourte<32> Adresse2;
  TypeChaineCourte<32> Adresse3;
  TypeChaineCourte<32> Adresse4;
  TypeChaineCourte<10> CodePostal;
  TypeChaineCourte<32> Ville;
  Cardinal NumeroPays = 0;  // the PAYS article's Numero, stored as it is
  TypeChaineCourte<20> NumTelFixe;
  TypeChaineCourte<20> Indicatif;
  TypeChaineCourte<20> NumTelPort;
  Byte AutorisationSMS = 0;
  TypeChaineCourte<16> NUMEN;
  TypeChaineCourte<255> ParametresInternet;
  TypeLoginCrypte LoginENT;
  TypeLoginCrypte LoginCAS;
  TypeEMailProfesseur EMails[NombreEMailsProfesseur];
  Byte AutorisationConsultationCDT = 0;
  TypeChaineCourte<30> LibelleComplementaire;
  TDateTime DateDerniereModificationMotDePasse = 0;
  TDateTime DateDerniereTentativeConnexionCompteAvecEchec = 0;
  TypeChaineCourte<10> CodeComplementaire;
};

inline constexpr Integer TailleInfosProfesseurStockee = 1736;
inline constexpr Integer TailleInfosProfesseurAvant11_0_0 = 804;
inline constexpr Integer TailleInfosProfesseurAvant10_0_0 = 752;
inline constexpr Integer TailleInfosProfesseurAvant9_0_0 = 564;
// The older scrambled login (36 bytes) and password (16 bytes).
inline constexpr Cardinal TailleAncienLoginProfesseur = 36;
inline constexpr Cardinal TailleAncienMotDePasseInternetProfesseur = 16;

class TNetInfosProfesseur;
using TBaseNetInfosProfesseur = TNetTableEntite<TNetInfosProfesseur, TypeInfosProfesseur>;

class TNetInfosProfesseur : public TBaseNetInfosProfesseur {
  GRD_CLASSE_EN_LIGNE(TNetInfosProfesseur, TBaseNetInfosProfesseur)
 public:
  using TBaseNetInfosProfesseur::TBaseNetInfosProfesseur;
  static const TDeclarationTable& Declaration();

  // The older layouts: logins and password converted from their older
  // scrambled buffers, the CAS login and the additional code empty, both
  // dates the clock's time, and what the layout lacks given.
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

GRD_LECTEUR_ANCIEN(TNetInfosProfesseurAvant11_0_0, TNetInfosProfesseur);
GRD_LECTEUR_ANCIEN(TNetInfosProfesseurAvant10_0_0, TNetInfosProfesseur);
GRD_LECTEUR_ANCIEN(TNetInfosProfesseurAvant9_0_0, TNetInfosProfesseur);

// The address of the oldest layout cut into at most four lines of at most
// 32 characters: while more than 32 characters remain, the cut is after the
// last blank at or before position 33 (none: the line stays empty and
// nothing is taken); else the rest is taken whole. Each line trimmed.
void DecouperAdresseInfosProfesseur(std::string_view Adresse, std::string Lignes[4]);

class TInfosProfesseur : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetInfosProfesseur::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeInfosProfesseur& Article) { return TNetInfosProfesseur::Lire(Numero, Article); }
  // The first article at or after Login on key 2 whose login equals it
  // (descrambled, case ignored); 0 when none.
  static Cardinal ChercherParLogin(const TypeLoginCrypte& Login);
};

// Zero-filled, dialling code "+33".
void InitialiserInfosProfesseur(TypeInfosProfesseur& Article);
// The current extra-information article's Numero searched on the teachers'
// key 7; True when a teacher points at it (that teacher then current).
bool ChercherProfesseurDeInfosCourante();
// With the base's option bit 8 (OptionBaseReparerAppartenances): every
// article no teacher points at is deleted (refusals passed over).
void SupprimerInfosProfesseurOrphelines();
// Every article, in creation order, gets that dialling code (refusals
// passed over).
void ModifierIndicatifTousProfesseurs(std::string_view Indicatif);
// An article other than the current teacher's own has this login.
bool LoginUtiliseParAutreProfesseur(const TypeLoginCrypte& Login);

// ---- Logins (a teacher's or a staff member's login is never taken twice)

// The current teacher's default login: the surname cleaned of "-_,'",
// completed from the first name up to 5 characters and then by random
// digits; then followed by 1, 2 ... (at most 1000) while taken.
void LoginParDefautProfesseurCourant(TypeLoginCrypte& Login);
// The same for a teacher (cursor restored); empty when absent.
void LoginParDefautProfesseur(Cardinal Numero, TypeLoginCrypte& Login);
// Three letters of the surname and two of the first name, completed by
// random digits, accented letters replaced (ASCII); numbered while taken.
void Login3LettresNomEt2LettresPrenomProfesseurCourant(TypeLoginCrypte& Login);
// Five distinct letters of the codes' alphabet, drawn again (at most 1000
// times) while taken.
void LoginAleatoireProfesseur(TypeLoginCrypte& Login);
// Sixteen distinct letters and digits of the codes, drawn again until far
// enough from every ENT login (LoginENTSuffisammentDifferent).
void LoginENTAleatoireProfesseur(TypeLoginCrypte& Login);
void LoginENTAleatoireProfesseurNumero(Cardinal Numero, TypeLoginCrypte& Login);
// False when an existing ENT login (its first 16 characters; 16 blanks when
// shorter than 16) differs from Candidat in fewer than 5 positions with a
// sum of code differences below 10.
bool LoginENTSuffisammentDifferent(std::string_view Candidat);

// ---- Client wrappers of the extra-information service (in-process
// gateway until the service exists): True on success.

// A creation makes the new article current.
bool CreerInfosProfesseur(TypeInfosProfesseur& Article);
bool ModifierInfosProfesseur(Cardinal Numero, const TypeInfosProfesseur& Article);
bool SupprimerInfosProfesseur(Cardinal Numero);
// Reads the article, lets Changer change the copy, writes it back.
template <class F>
bool ChangerInfosProfesseur(Cardinal Numero, F&& Changer) {
  TypeInfosProfesseur I;
  if (!TInfosProfesseur::Lire(Numero, I)) return false;
  Changer(I);
  return ModifierInfosProfesseur(Numero, I);
}

}  // namespace grd
