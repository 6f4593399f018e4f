// The staff members' contact details and web-space credentials
// (INFOSAGENT, file ".IFA"): one article per staff member, with the
// postal address, country, phones, e-mail and its permissions, and the
// web-space login and password (scrambled, never traced nor shown). The
// logins the staff screens propose are generated here, from the name, the
// initials or at random; their digits and letters come from the secure
// random source.
//
// Stored record from 11.0.0 on: 776 bytes, the memory record field by
// field (the country as an Ident); bases of 10.x: 356 bytes of ANSI short
// strings and the older scrambled login and password; older bases: 336
// bytes without the mobile prefix ("+33" given). Keys: 1 Ident; 2 Login
// (unique, compared descrambled and ignoring case).
//
// Threads: the GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/TableEntite.h"
#include "values/ChaineCourte.h"
#include "values/LoginCrypte.h"

namespace grd {

enum TypeExpediteurMail : Byte {
  MAIL_FROM_Etablissement = 0,
  MAIL_FROM_ParentsDEleve = 1,
  MAIL_FROM_Eleve = 2,
  MAIL_FROM_MaitreDeStage = 3
};

struct TypeInfosAgent {
  Cardinal Ident = 0;
  TypeChaineCourte<32> Adresse1;
  TypeChaineCourte<32> Adresse2;
  TypeChaineCourte<32> Adresse3;
  TypeChaineCourte<32> Adresse4;
  TypeChaineCourte<10> CodePostal;
  TypeChaineCourte<32> Ville;
  Cardinal Pays = 0;
  TypeChaineCourte<20> NumTelFixe;
  TypeChaineCourte<20> IndicatifTelPort;
  TypeChaineCourte<20> NumTelPort;
  Byte AutorisationSMS = 0;
  TypeChaineCourte<60> Email;
  Byte AutorisationEmail = 0;
  Byte ExpediteursAutorisesEmail = 0;  // bit n: TypeExpediteurMail n
  TypeLoginCrypte Login;
  TypeLoginCrypte LoginCAS;
  TypeMotDePasseCrypte MotDePasseInternet;
  Byte MotDePasseMasque = 0;
};

inline constexpr Integer TailleInfosAgentStockee = 776;
inline constexpr Integer TailleInfosAgentAvant11_0_0 = 356;
inline constexpr Integer TailleInfosAgentAvant10_0_0 = 336;
// The older scrambled login (36 bytes) and password (16 bytes) of the older
// layouts, read by their own conversions.
inline constexpr Cardinal TailleAncienLoginAgent = 36;
inline constexpr Cardinal TailleAncienMotDePasseAgent = 16;
// The length of a staff member's generated password.
inline constexpr Integer LongueurMotDePasseAgent = 6;

class TNetInfosAgent;
using TBaseNetInfosAgent = TNetTableEntite<TNetInfosAgent, TypeInfosAgent>;

class TNetInfosAgent : public TBaseNetInfosAgent {
  GRD_CLASSE_EN_LIGNE(TNetInfosAgent, TBaseNetInfosAgent)
 public:
  using TBaseNetInfosAgent::TBaseNetInfosAgent;
  static const TDeclarationTable& Declaration();
};

// Bases of 10.x; the older login and password converted, the CAS login
// empty.
class TNetInfosAgentAvant11_0_0 : public TNetInfosAgent {
  GRD_CLASSE_EN_LIGNE(TNetInfosAgentAvant11_0_0, TNetInfosAgent)
 public:
  using TNetInfosAgent::TNetInfosAgent;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

// Older bases: no mobile prefix ("+33" given).
class TNetInfosAgentAvant10_0_0 : public TNetInfosAgent {
  GRD_CLASSE_EN_LIGNE(TNetInfosAgentAvant10_0_0, TNetInfosAgent)
 public:
  using TNetInfosAgent::TNetInfosAgent;
  IPtr<IResultat> ConvertirArticleLu(const void* Stocke, void* Memoire, TypeGenreModif GenreModif) override;
};

class TInfosAgent : public TClasseNonInstanciable {
 public:
  static bool Existe(Cardinal Numero) { return TNetInfosAgent::Existe(Numero); }
  static bool Lire(Cardinal Numero, TypeInfosAgent& Article) { return TNetInfosAgent::Lire(Numero, Article); }
  // The first article at or after Login on key 2 when its login equals
  // (descrambled, case ignored); 0 otherwise.
  static Cardinal ChercherParLogin(const TypeLoginCrypte& Login);
  static void Initialiser(TypeInfosAgent& Article);
};

// Zero-filled, mobile prefix "+33", no country.
void InitialiserInfosAgent(TypeInfosAgent& Article);
// Another staff member than the current one (current AGENT article) has
// this login.
bool LoginUtiliseParAutreAgent(const TypeLoginCrypte& Login);

// Login generators: a candidate, then the candidate with 1, 2 ... up to
// 1000 while another staff member or a teacher has it. The Numero forms
// empty the login and generate only for an existing staff member.
void GenererLoginNomAgentCourant(TypeLoginCrypte& Login);
void GenererLoginNomAgent(Cardinal Numero, TypeLoginCrypte& Login);
void GenererLoginInitialesAgentCourant(TypeLoginCrypte& Login);
void GenererLoginInitialesAgent(Cardinal Numero, TypeLoginCrypte& Login);
void GenererLoginAleatoire(TypeLoginCrypte& Login);
void GenererLoginAleatoireAgent(Cardinal Numero, TypeLoginCrypte& Login);
// Longueur distinct characters from the upper-case letters and digits of
// the codes, drawn from the secure source.
void GenererMotDePasse(Integer Longueur, TypeMotDePasseCrypte& MotDePasse);

void InfosAgentsDuPays(Cardinal NumeroPays, std::vector<Cardinal>& Numeros);
void LoginInfosAgent(Cardinal Numero, TypeLoginCrypte& Login);
void MotDePasseInfosAgent(Cardinal Numero, TypeMotDePasseCrypte& MotDePasse);
void EmailInfosAgent(Cardinal Numero, std::string& Texte);
bool AutorisationSMSInfosAgent(Cardinal Numero);
bool AutorisationEmailInfosAgent(Cardinal Numero);
bool ParentsAutorisesEmailInfosAgent(Cardinal Numero);
bool InfosAgentExiste(Cardinal Numero);
// The number spaced in pairs (up to 10 characters); with AvecIndicatif and
// a prefix, "(prefix) " before it; empty without a number.
void TexteTelephonePortableInfosAgent(Cardinal Numero, bool AvecIndicatif, std::string& Texte);

// Client wrappers of the contact-details service (in-process gateway until
// the service exists): True on success. A creation makes the new article
// current.
bool CreerInfosAgent(TypeInfosAgent& Article);
bool CreerInfosAgentAvecIdentifiants(std::string_view Email, const TypeLoginCrypte& Login,
                                     const TypeMotDePasseCrypte& MotDePasse, bool MotDePasseMasque);
bool ModifierLoginInfosAgentNumero(Cardinal Numero, const TypeLoginCrypte& Login);

// Whether a teacher has that login: set by the teachers' information table;
// until then no teacher has one.
using TLoginUtiliseParProfesseur = std::function<bool(const TypeLoginCrypte& Login)>;
void DefinirLoginUtiliseParProfesseur(TLoginUtiliseParProfesseur Test);

}  // namespace grd
