#include "screens/people/TextesEleve.h"

#include "ui/framework/CatalogueColonnes.h"
#include "values/Traduction.h"

namespace grd {

namespace {

constexpr double JoursMajorite = 6575;

std::string DateTri(TDateTime Date) { return Date > 0 ? FormaterDateHeure("yyyymmdd", Date) : std::string(); }

std::string Z(std::string Texte) { return Texte.empty() ? std::string("zzzz") : Texte; }

}  // namespace

bool EstEleveMajeur(TDateTime Naissance, TDateTime Maintenant) {
  return Naissance > 0 && Maintenant - Naissance > JoursMajorite;
}

std::string TexteTelPortGroupe(const std::string& Numero) {
  std::string Texte;
  for (std::size_t i = 0; i < 10; i += 2) {
    if (i > 0) Texte += ' ';
    if (i < Numero.size()) Texte += Numero.substr(i, 2);
  }
  return Texte;
}

std::string TexteOptionsEleve(const std::array<std::string, 6>& Options) {
  std::string Texte;
  for (std::size_t Rang = 0; Rang < 5 && !Options[Rang].empty(); ++Rang) {
    if (!Texte.empty()) Texte += ", ";
    Texte += Options[Rang];
  }
  return Texte;
}

std::string TexteCompteurEleve(Cardinal Stocke) { return std::to_string(4294967295u - Stocke); }

bool TexteTriEleve(Byte Code, const TEleveAffiche& E, std::string& Cle) {
  if (Code == 0) {
    Cle = E.Nom;
    return true;
  }
  const Byte C = Code & 0x7F;
  switch (C) {
    case 1: Cle = TexteCompteurEleve(E.NAbsenceStocke); return true;
    case 2: Cle = TexteCompteurEleve(E.NRetardStocke); return true;
    case 3: Cle = E.Nom; return true;
    case 4: Cle = Z(E.Prenom); return true;
    case 5: Cle = Z(E.Prenom2); return true;
    case 6: Cle = Z(E.Prenom3); return true;
    case 7: Cle = DateTri(E.Naissance); return true;
    case 8: Cle = TraduireCle(E.Sexe ? "EcnEleveF" : "EcnEleveM"); return true;
    case 9: case 10: case 11: case 12: Cle = E.Adresses[C - 9]; return true;
    case 13: Cle = E.CodePostal; return true;
    case 14: Cle = E.Ville; return true;
    case 15: Cle = E.Pays; return true;
    case 16: Cle = E.Email; return true;
    case 17: Cle = E.TelPort; return true;
    case 18: Cle = E.SmsAutorise ? "1" : "0"; return true;
    case 20: Cle = Z(E.Classe); return true;
    case 21: Cle = Z(E.Login); return true;
    case 22: Cle = Z(E.MasquerMDP ? std::string() : E.MotDePasse); return true;
    case 23: Cle = Z(E.LoginENT); return true;
    case 24: Cle = E.LieuSeul; return true;
    case 25: Cle = E.Nation; return true;
    case 26: Cle = Z(EstEleveMajeur(E.Naissance, Maintenant()) ? TraduireCle("EcnEleveMajeur") : std::string()); return true;
    case 29: Cle = Z(E.NoNation); return true;
    case 30: Cle = DateTri(E.DateEntree); return true;
    case 31: Cle = DateTri(E.DateSortie); return true;
    case 32: Cle = E.DernEtb; return true;
    case 33: Cle = E.EtbPrece; return true;
    case 34: Cle = Z(E.Formation); return true;
    case 35: Cle = E.Redoublant ? TraduireCle("EcnEleveRedoublant") : std::string(); return true;
    case 36: Cle = Z(E.Groupes); return true;
    case 37: Cle = Z(TexteOptionsEleve(E.Options)); return true;
    case 38: case 39: case 40: case 41: case 42: case 43: Cle = Z(E.Options[C - 38]); return true;
    case 44: Cle = E.Qualite; return true;
    case 45: Cle = E.Statut; return true;
    case 46: Cle = E.DernForma; return true;
    case 47: Cle = E.DernClasse; return true;
    case 82: Cle = E.JeuCoeff; return true;
    case 92: Cle = E.CertifSecurite; return true;
    case 93: Cle = E.ExamenScolaire; return true;
    case 94: Cle = E.TitulaireAFPS ? "1" : "0"; return true;
    case 95: Cle = Z(E.Famille); return true;
    default: return false;
  }
}

bool TTriEleve::Cles(const TEleveAffiche& Eleve, std::string& Cle1, std::string& Cle2) {
  auto Code = [](const std::string& Nom) { return static_cast<Byte>(IndiceColonneEleve(Nom)); };
  if (TexteTriEleve(Code(ColonneTri1), Eleve, Cle1) && TexteTriEleve(Code(ColonneTri2), Eleve, Cle2)) return true;
  if (Informer) Informer(TraduireCle("EcnEleveTriNonEffectue"));
  ColonneTri1 = "ColEleveNom";
  ColonneTri2 = "ColElevePrenom";
  return false;
}

}  // namespace grd
