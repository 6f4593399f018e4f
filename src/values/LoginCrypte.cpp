#include "values/LoginCrypte.h"

#include "platform/Chaines.h"
#include "platform/Collation.h"
#include "values/Brouillage.h"

namespace grd {

namespace {

constexpr std::size_t TailleSelLogin = 4;

// Older versions stored this password to mean "none". It is recognised only
// in their records, never in a password typed today.
constexpr std::string_view SentinelleSansMotDePasse = "%tapiluné84@";

// Scrambles Texte into the field, cut beforehand at a character boundary so
// that a surrogate pair is never split by the field's size.
void Brouiller(std::string_view Texte, Byte* Champ, std::size_t TailleChamp) {
  const Integer Max = static_cast<Integer>((TailleChamp - TailleSelLogin) / 2);
  BrouillerChaine(CouperCaracteres(Texte, Max), Champ, TailleChamp);
}

// The text of an older scrambled field (Windows-1252, odd sizes admitted).
// A field too short to hold its salt holds no text.
std::string DebrouillerAncien(const void* Tampon, std::size_t Taille) {
  if (Tampon == nullptr || Taille <= TailleSelLogin) return {};
  return DebrouillerChaineAnsi(Tampon, Taille);
}

}  // namespace

// ---- Logins

std::string TypeLoginCrypte::GetValeur() const { return DebrouillerChaine(Octets, TailleOctets); }

void TypeLoginCrypte::SetValeur(std::string_view Texte) {
  Brouiller(MajusculesFrancais(Trim(Texte)), Octets, TailleOctets);
}

int TypeLoginCrypte::Comparer(const TypeLoginCrypte& A, const TypeLoginCrypte& B) {
  return ComparerChampsBrouilles(A.Octets, B.Octets, TailleOctets);
}

std::string TypeLoginCrypte::VersHexa() const { return OctetsVersHexa(Octets, TailleOctets); }

void TypeLoginCrypte::DepuisHexa(std::string_view Texte) { HexaVersOctets(Texte, Octets, TailleOctets); }

void TypeLoginCrypte::DepuisAncienFormat(std::string_view OctetsBrouilles) {
  SetValeur(DebrouillerAncien(OctetsBrouilles.data(), OctetsBrouilles.size()));
}

void TypeLoginCrypte::DepuisAncienTampon(const void* Tampon, std::size_t Taille) {
  SetValeur(DebrouillerAncien(Tampon, Taille));
}

// ---- Passwords

std::string TypeMotDePasseCrypte::GetValeur() const { return DebrouillerChaine(Octets, TailleOctets); }

void TypeMotDePasseCrypte::SetValeur(std::string_view Texte) {
  Brouiller(MajusculesFrancais(Texte), Octets, TailleOctets);
}

void TypeMotDePasseCrypte::SetValeurSensibleCasse(std::string_view Texte) { Brouiller(Texte, Octets, TailleOctets); }

int TypeMotDePasseCrypte::Comparer(const TypeMotDePasseCrypte& A, const TypeMotDePasseCrypte& B) {
  return ComparerChampsBrouilles(A.Octets, B.Octets, TailleOctets);
}

std::string TypeMotDePasseCrypte::VersHexa() const { return OctetsVersHexa(Octets, TailleOctets); }

void TypeMotDePasseCrypte::DepuisHexa(std::string_view Texte) { HexaVersOctets(Texte, Octets, TailleOctets); }

void TypeMotDePasseCrypte::DepuisAncienFormat(const void* Tampon, std::size_t Taille, bool SensibleCasse) {
  std::string Texte = DebrouillerAncien(Tampon, Taille);
  if (Texte == SentinelleSansMotDePasse) Texte.clear();
  if (SensibleCasse)
    SetValeurSensibleCasse(Texte);
  else
    SetValeur(Texte);
}

// ---- Association keyed by logins in hexadecimal form

int AssocTraitsLoginHexa::Comparer(const T& a, const T& b) {
  TypeLoginCrypte A, B;
  A.DepuisHexa(a);
  B.DepuisHexa(b);
  return TypeLoginCrypte::Comparer(A, B);
}

template class TTemplateAssoc<AssocTraitsLoginHexa, AssocTraitsObject>;

GRD_DEFINIR_CLASSE(TAssociationLoginHexaObjet)

TAssociationLoginHexaObjet::TAssociationLoginHexaObjet(bool LibererValeurs, bool AvecIndexValeurs)
    : Herite(nullptr, true, LibererValeurs, AvecIndexValeurs) {}

}  // namespace grd
