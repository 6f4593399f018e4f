// The catalogue's data: one table per family, transcribed once.
#include "ui/framework/CatalogueColonnes.h"

#include <cstring>

#include "values/HooksTraduction.h"
#include "values/Traduction.h"

namespace grd {

namespace {

const TDeclarationColonne DeclarationsColProf[] = {
    {"ColProfBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColProfCiv", "GrdColonCivCourt", "GrdColonCivLong", {27, 32, 32, 35, 50, 60, 60, 60, 60, 100}},
    {"ColProfNom", "GrdConstNom", "GrdConstNom", {95, 100, 105, 160, 180, 200, 200, 200, 200, 300}},
    {"ColProfPrenom", "GrdColonPrenomCourt", "GrdColonPrenomCourt", {95, 100, 105, 140, 180, 200, 200, 200, 200, 250}},
    {"ColProfClassePrincipale", "GrdColonPrincipalCourt", "GrdColonPrincipalLong", {60, 85, 90, 115, 130, 130, 130, 130, 130, 150}},
    {"ColProfFamille", "GrdColonFamilleCourt", "GrdColonFamilleCourt", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColProfAutorisation", "GrdColonAutorisationCourt", "GrdColonAutorisationLong", {60, 75, 80, 80, 100, 130, 130, 130, 130, 150}},
    {"ColProfEMail", "GrdColonEMailCourt", "GrdColonEMailLong", {60, 75, 80, 150, 180, 200, 200, 200, 200, 350}},
    {"ColProfLoginInternet", "GrdColonColProfLoginInternetCourt", "GrdColonColProfLoginInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColProfMotDePasseInternet", "GrdColonMotDePasseInternetCourt", "GrdColonMotDePasseInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColProfMotDePasseCarnelis", "GrdColonMotDePasseInternetCourt", "GrdColonMotDePasseInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColProfLoginENT", "GrdColonENT", "GrdColonIdentifiantENT", {95, 100, 105, 135, 160, 170, 170, 170, 170, 300}},
    {"ColProfAdresse1", "GrdColonAdresse1Court", "GrdColonAdresse1Long", {95, 100, 105, 160, 180, 230, 230, 230, 230, 250}},
    {"ColProfAdresse2", "GrdColonAdresse2Court", "GrdColonAdresse2Long", {95, 100, 105, 160, 180, 230, 230, 230, 230, 200}},
    {"ColProfAdresse3", "GrdColonAdresse3Court", "GrdColonAdresse3Long", {95, 100, 105, 160, 180, 230, 230, 230, 230, 200}},
    {"ColProfAdresse4", "GrdColonAdresse4Court", "GrdColonAdresse4Long", {95, 100, 105, 160, 180, 230, 230, 230, 230, 200}},
    {"ColProfVille", "GrdColonVilleCourt", "GrdColonVilleLong", {95, 100, 105, 115, 130, 160, 160, 160, 160, 150}},
    {"ColProfCodePostal", "GrdColonCodePostalCourt", "GrdColonCodePostalLong", {60, 75, 80, 80, 100, 100, 100, 100, 100, 100}},
    {"ColProfNumTelFixe", "GrdColonNumTelFixeCourt", "GrdColonNumTelFixeLong", {60, 75, 80, 80, 100, 100, 100, 100, 100, 150}},
    {"ColProfIndicatifTelPort", "GrdColonIndicatifCourt", "GrdColonIndicatifLong", {27, 32, 32, 35, 50, 60, 60, 60, 60, 80}},
    {"ColProfNumTelPort", "GrdColonNumTelPortCourt", "GrdColonNumTelPortLong", {60, 75, 80, 80, 100, 100, 100, 100, 100, 150}},
    {"ColProfNUMEN", "GrdColonNUMENCourt", "GrdColonNUMENLong", {95, 100, 105, 160, 180, 230, 230, 230, 230, 200}},
    {"ColProfDestEmail", "GrdColonDestEmailCourt", "GrdColonDestEmailLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 100}},
    {"ColProfCorrespParentsDEleve", "GrdColonCorrespParentsDEleveCourt", "GrdColonCorrespParentsDEleveLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 100}},
    {"ColProfSMSAutorise", "GrdColonSMSAutoriseCourt", "GrdColonSMSAutoriseLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 100}},
    {"ColProfConsultationCDT", "GrdColonProfConsultationCDTCourt", "GrdColonProfConsultationCDTLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 100}},
    {"ColProfDiscipline", "GrdColonProfDiscipline", "GrdColonProfDiscipline", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
};
const TDeclarationColonne DeclarationsColEleve[] = {
    {"ColEleveBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColEleveNAbsence", "GrdConstNombreAbsence", "GrdConstNombreAbsence", {50, 50, 50, 50, 70, 70, 70, 70, 70, 100}},
    {"ColEleveNRetard", "GrdConstNombreRetard", "GrdConstNombreRetard", {50, 50, 50, 50, 70, 70, 70, 70, 70, 100}},
    {"ColEleveNom", "GrdConstNom", "GrdConstNom", {95, 105, 105, 120, 160, 200, 200, 200, 200, 300}},
    {"ColElevePrenom", "GrdColonPrenCourt", "GrdColonPrenomCourt", {75, 75, 90, 110, 120, 180, 180, 180, 180, 300}},
    {"ColElevePrenom2", "GrdColonPren2Court", "GrdColonPrenom2Court", {75, 75, 90, 110, 120, 180, 180, 180, 180, 200}},
    {"ColElevePrenom3", "GrdColonPren3Court", "GrdColonPrenom3Court", {75, 75, 90, 110, 120, 180, 180, 180, 180, 200}},
    {"ColEleveNaissance", "GrdColonNaissanceCourt", "GrdColonNaissanceLong", {50, 46, 60, 70, 110, 130, 130, 130, 130, 150}},
    {"ColEleveSexe", "GrdColonSexeCourt", "GrdColonSexeLong", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColEleveAdresse1", "GrdColonAdr1Court", "GrdColonAdresse1Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 250}},
    {"ColEleveAdresse2", "GrdColonAdr2Court", "GrdColonAdresse2Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveAdresse3", "GrdColonAdr3Court", "GrdColonAdresse3Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveAdresse4", "GrdColonAdr4Court", "GrdColonAdresse4Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveCodePostal", "GrdColonCP", "GrdColonCP", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveVille", "GrdColonVille", "GrdColonVille", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColElevePays", "GrdColonPays", "GrdColonPays", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveEmail", "GrdColonAdresseEMailCourt", "GrdColonAdresseEMailLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 300}},
    {"ColELeveTelPort", "GrdColonPortableCourt", "GrdColonPortableLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveSmsAutorise", "GrdColonSMS", "GrdColonSMS", {20, 20, 20, 20, 60, 70, 70, 70, 70, 60}},
    {"ColEleveEmailAutorise", "GrdColonDestEmailCourt", "GrdColonDestEmailLong", {20, 20, 20, 20, 60, 70, 70, 70, 70, 60}},
    {"ColEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {70, 70, 90, 100, 100, 150, 150, 150, 150, 200}},
    {"ColEleveLogin", "GrdColonEleveLogin", "GrdColonEleveLogin", {70, 70, 90, 100, 100, 150, 150, 150, 150, 150}},
    {"ColEleveMotDePasse", "GrdColonEleveMotDePasse", "GrdColonEleveMotDePasse", {70, 70, 90, 100, 100, 150, 150, 150, 150, 150}},
    {"ColEleveLoginENT", "GrdColonENT", "GrdColonIdentifiantENT", {95, 100, 105, 135, 160, 170, 170, 170, 170, 150}},
    {"ColEleveLieu", "GrdColonLieuCourt", "GrdColonLieuLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
    {"ColEleveNation", "GrdColonNationaliteCourt", "GrdColonNationaliteLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
    {"ColEleveMajeur", "GrdColonMajeurCourt", "GrdColonMajeurLong", {20, 20, 20, 20, 60, 70, 70, 70, 70, 60}},
    {"ColElevePupille", "GrdColonPupilleCourt", "GrdColonPupilleLong", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColEleveOrphelin", "GrdColonOrphelinCourt", "GrdColonOrphelinLong", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColEleveNoNation", "GrdColonNoNationCourt", "GrdColonNoNationLong", {70, 70, 70, 100, 130, 160, 160, 160, 160, 100}},
    {"ColEleveDateEntree", "GrdColonDateEntreeCourt", "GrdColonDateEntreeLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 150}},
    {"ColEleveDateSortie", "GrdColonDateSortieCourt", "GrdColonDateSortieLong", {50, 46, 60, 90, 90, 90, 90, 90, 90, 150}},
    {"ColEleveDernEtb", "GrdColonDernEtbCourt", "GrdColonDernEtbLong", {50, 46, 60, 170, 180, 180, 180, 180, 180, 200}},
    {"ColEleveEtbPrece", "GrdColonPrecedentCourt", "GrdColonPrecedentLong", {50, 46, 60, 170, 180, 180, 180, 180, 180, 200}},
    {"ColEleveFormation", "GrdColonFormationCourt", "GrdColonFormationLong", {50, 46, 60, 120, 140, 200, 200, 200, 200, 220}},
    {"ColEleveRedoubl", "GrdColonRedoublantCourt", "GrdColonRedoublantLong", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColEleveGroupes", "GrdColonGroupeCourt", "GrdConstGroupes", {50, 46, 60, 150, 170, 200, 200, 200, 200, 200}},
    {"ColEleveOptions", "GrdColonOptionsCourt", "GrdColonOptionsLong", {50, 46, 60, 150, 180, 220, 220, 220, 220, 200}},
    {"ColEleveOption1", "GrdColonOptions1Court", "GrdColonOptions1Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveOption2", "GrdColonOption2Court", "GrdColonOption2Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveOption3", "GrdColonOption3Court", "GrdColonOption3Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveOption4", "GrdColonOption4Court", "GrdColonOption4Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveOption5", "GrdColonOption5Court", "GrdColonOption5Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveOption6", "GrdColonOption6Court", "GrdColonOption6Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveQualite", "GrdColonQualiteCourt", "GrdColonQualiteLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveStatut", "GrdColonStatutCourt", "GrdColonStatutLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveDernForma", "GrdColonDernFormaCourt", "GrdColonDernFormaLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveDernClasse", "GrdColonDernClasseCourt", "GrdColonDernClasseLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Civil", "GrdColonResp1CivilCourt", "GrdColonResp1CivilLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Nom", "GrdColonResp1NomCourt", "GrdColonResp1NomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp1Prenom", "GrdColonResp1PrenomCourt", "GrdColonResp1PrenomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp1Adr1", "GrdColonResp1Adr1Court", "GrdColonResp1Adr1Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp1Adr2", "GrdColonResp1Adr2Court", "GrdColonResp1Adr2Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Adr3", "GrdColonResp1Adr3Court", "GrdColonResp1Adr3Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Adr4", "GrdColonResp1Adr4Court", "GrdColonResp1Adr4Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1CP", "GrdColonResp1CPCourt", "GrdColonResp1CPLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Ville", "GrdColonResp1VilleCourt", "GrdColonResp1VilleLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp1Pays", "GrdColonResp1PaysCourt", "GrdColonResp1PaysLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp1Email", "GrdColonResp1EmailCourt", "GrdColonResp1EmailLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 300}},
    {"ColEleveResp1TelF", "GrdColonResp1TelFCourt", "GrdColonResp1TelFLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp1TelP", "GrdColonResp1TelPCourt", "GrdColonResp1TelPLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp1TelB", "GrdColonBureauCourt", "GrdColonBureauLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp1MDP", "GrdColonResp1MDP", "GrdColonResp1MDP", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1Login", "GrdColonResp1Login", "GrdColonResp1Login", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp1LoginENT", "GrdColonResp1LoginENT", "GrdColonResp1LoginENT", {95, 100, 105, 135, 160, 170, 170, 170, 170, 150}},
    {"ColEleveResp2Civil", "GrdColonResp2CivilCourt", "GrdColonResp2CivilLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2Nom", "GrdColonResp2NomCourt", "GrdColonResp2NomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp2Prenom", "GrdColonResp2PrenomCourt", "GrdColonResp2PrenomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp2Adr1", "GrdColonResp2Adr1Court", "GrdColonResp2Adr1Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveResp2Adr2", "GrdColonResp2Adr2Court", "GrdColonResp2Adr2Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2Adr3", "GrdColonResp2Adr3Court", "GrdColonResp2Adr3Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2Adr4", "GrdColonResp2Adr4Court", "GrdColonResp2Adr4Long", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2CP", "GrdColonResp2CPCourt", "GrdColonResp2CPLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2Ville", "GrdColonResp2VilleCourt", "GrdColonResp2VilleLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp2Pays", "GrdColonResp2PaysCourt", "GrdColonResp2PaysLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp2Email", "GrdColonResp2EmailCourt", "GrdColonResp2EmailLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 300}},
    {"ColEleveResp2TelF", "GrdColonResp2TelFCourt", "GrdColonResp2TelFLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp2TelP", "GrdColonResp2TelPCourt", "GrdColonResp2TelPLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp2TelB", "GrdColonBureauCourt", "GrdColonBureauLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveResp2MDP", "GrdColonResp2MDPCourt", "GrdColonResp2MDPLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2Login", "GrdColonResp2Login", "GrdColonResp2Login", {50, 46, 60, 150, 160, 160, 160, 160, 160, 100}},
    {"ColEleveResp2LoginENT", "GrdColonResp2LoginENT", "GrdColonResp2LoginENT", {95, 100, 105, 135, 160, 170, 170, 170, 170, 150}},
    {"ColEleveJeuCoeff", "GrdColonJeuCoeffCourt", "GrdColonJeuCoeffLong", {35, 32, 45, 100, 160, 160, 160, 160, 160, 100}},
    {"ColEleveContact1Nom", "GrdColonContact1NomCourt", "GrdColonContact1NomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveContact1TelPerso", "GrdColonContact1TelPersoCourt", "GrdColonContact1TelPersoLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveContact1TelPro", "GrdColonContact1TelProCourt", "GrdColonContact1TelProLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveContact2Nom", "GrdColonContact2NomCourt", "GrdColonContact2NomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveContact2TelPerso", "GrdColonContact2TelPersoCourt", "GrdColonContact2TelPersoLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveContact2TelPro", "GrdColonContact2TelProCourt", "GrdColonContact2TelProLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveContact3Nom", "GrdColonContact3NomCourt", "GrdColonContact3NomLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 200}},
    {"ColEleveContact3TelPerso", "GrdColonContact3TelPersoCourt", "GrdColonContact3TelPersoLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveContact3TelPro", "GrdColonContact3TelProCourt", "GrdColonContact3TelProLong", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColEleveCertifSecurite", "GrdColonCertifSecuriteCourt", "GrdColonCertifSecuriteLong", {40, 45, 48, 60, 60, 60, 60, 60, 60, 60}},
    {"ColEleveExamenScolaire", "GrdColonBrevet", "GrdColonBrevet", {50, 46, 60, 100, 100, 100, 100, 100, 100, 100}},
    {"ColEleveAFPS", "GrdColonAFPSCourt", "GrdColonAFPSLong", {40, 45, 48, 60, 60, 60, 60, 60, 60, 60}},
    {"ColEleveFamille", "GrdColonFamilleCourt", "GrdColonFamilleCourt", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColEleveDateEntreeClasseGroupe", "GrdColonDateEntreeClasseCourt", "GrdColonDateEntreeClasseLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
    {"ColEleveDateSortieClasseGroupe", "GrdColonDateSortieClasseCourt", "GrdColonDateSortieClasseLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
    {"ColEleveEmargement", "GrdColonEmargementCourt", "GrdColonEmargementLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
    {"ColEleveProvenance", "GrdColonProvenanceCourt", "GrdColonProvenanceLong", {50, 46, 60, 85, 90, 90, 90, 90, 90, 100}},
};
const TDeclarationColonne DeclarationsColGEleve[] = {
    {"ColGEleveBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColGEleveNom", "GrdConstNom", "GrdConstNom", {95, 105, 105, 120, 130, 140, 140, 140, 140, 300}},
    {"ColGElevePrenom", "GrdColonPrenCourt", "GrdColonPrenomCourt", {75, 75, 90, 130, 140, 150, 150, 150, 150, 300}},
    {"ColGEleveNaissance", "GrdColonNaissanceCourt", "GrdColonNaissanceLong", {50, 46, 60, 70, 80, 90, 90, 90, 90, 150}},
    {"ColGEleveSexe", "GrdColonSexeCourt", "GrdColonSexeLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColGEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {70, 70, 90, 100, 110, 120, 120, 120, 120, 200}},
    {"ColGEleveLieu", "GrdColonLieuCourt", "GrdColonLieuLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 200}},
    {"ColGEleveNation", "GrdColonNationaliteCourt", "GrdColonNationaliteLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 150}},
    {"ColGEleveMajeur", "GrdColonMajeurCourt", "GrdColonMajeurLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColGElevePupille", "GrdColonPupilleCourt", "GrdColonPupilleLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColGEleveOrphelin", "GrdColonOrphelinCourt", "GrdColonOrphelinLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColGEleveNoNation", "GrdColonNoNationCourt", "GrdColonNoNationLong", {70, 70, 70, 100, 110, 120, 120, 120, 120, 100}},
    {"ColGEleveDateEntree", "GrdColonDateEntreeCourt", "GrdColonDateEntreeLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 150}},
    {"ColGEleveDernEtb", "GrdColonDernEtbCourt", "GrdColonDernEtbLong", {50, 46, 60, 170, 180, 190, 190, 190, 190, 200}},
    {"ColGEleveEtbPrece", "GrdColonPrecedentCourt", "GrdColonPrecedentLong", {50, 46, 60, 170, 180, 190, 190, 190, 190, 200}},
    {"ColGEleveFormation", "GrdColonFormationCourt", "GrdColonFormationLong", {50, 46, 60, 120, 130, 140, 140, 140, 140, 150}},
    {"ColGEleveRedoubl", "GrdColonRedoublantCourt", "GrdColonRedoublantLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColGEleveGroupes", "GrdColonGroupeCourt", "GrdConstGroupes", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColGEleveOptions", "GrdColonDateEntreeCourt", "GrdColonEntreeGroupe", {50, 46, 60, 150, 160, 170, 170, 170, 170, 150}},
    {"ColGEleveOption1", "GrdColonDateSortieCourt", "GrdColonSortieGroupe", {50, 46, 60, 150, 160, 170, 170, 170, 170, 150}},
    {"ColGEleveOption2", "GrdColonOptionsCourt", "GrdColonOptionsLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColGEleveOption3", "GrdColonOptions1Court", "GrdColonOptions1Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveOption4", "GrdColonOption2Court", "GrdColonOption2Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveOption5", "GrdColonOption3Court", "GrdColonOption3Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveOption6", "GrdColonOption4Court", "GrdColonOption4Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveQualite", "GrdColonOption5Court", "GrdColonOption5Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveTransport", "GrdColonOption6Court", "GrdColonOption6Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveDernForma", "GrdColonQualiteCourt", "GrdColonQualiteLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveDernClasse", "GrdColonStatutCourt", "GrdColonStatutLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColGEleveDateEntreeGroupe", "GrdColonDernFormaCourt", "GrdColonDernFormaLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColGEleveDateSortieGroupe", "GrdColonDernClasseCourt", "GrdColonDernClasseLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColGEleveCertifSecurite", "GrdColonCertifSecuriteCourt", "GrdColonCertifSecuriteLong", {40, 45, 48, 60, 60, 60, 60, 60, 60, 60}},
};
const TDeclarationColonne DeclarationsColResponsable[] = {
    {"ColResponsableBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColResponsableNom", "GrdConstNomResp", "GrdConstNomResp", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColResponsablePrenoms", "GrdConstPrenomsResp", "GrdConstPrenomsResp", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColResponsableAdresse1", "GrdColonAdresse1Court", "GrdColonAdresse1Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 250}},
    {"ColResponsableAdresse2", "GrdColonAdresse2Court", "GrdColonAdresse2Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColResponsableAdresse3", "GrdColonAdresse3Court", "GrdColonAdresse3Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColResponsableAdresse4", "GrdColonAdresse4Court", "GrdColonAdresse4Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColResponsableCodePostal", "GrdColonCP", "GrdColonCP", {45, 45, 45, 45, 55, 70, 70, 70, 70, 100}},
    {"ColResponsableVille", "GrdColonVille", "GrdColonVille", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColResponsablePays", "GrdColonPays", "GrdColonPays", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColResponsableAdressePrivee", "GrdColonAdressePriveeCourt", "GrdColonAdressePriveeLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableFixe", "GrdColonFixeCourt", "GrdColonFixeLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColResponsableIndicatif", "GrdColonIndicatifCourt", "GrdColonIndicatifLong", {45, 45, 45, 45, 55, 70, 70, 70, 70, 100}},
    {"ColResponsablePortable", "GrdColonPortableCourt", "GrdColonPortableLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColResponsableBureau", "GrdColonBureauCourt", "GrdColonBureauLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColResponsableEmail", "GrdColonAdresseEMailCourt", "GrdColonAdresseEMailLong", {90, 90, 90, 90, 120, 130, 130, 130, 130, 300}},
    {"ColResponsableSituation", "GrdColonSituation", "GrdColonSituation", {120, 120, 120, 110, 110, 140, 140, 140, 140, 100}},
    {"ColResponsableCategorie", "GrdColonCatCourt", "GrdColonCatLong", {120, 120, 120, 110, 110, 140, 140, 140, 140, 100}},
    {"ColResponsableCivilite", "GrdColonCivilite", "GrdColonCivilite", {27, 32, 32, 35, 65, 80, 80, 80, 80, 100}},
    {"ColResponsableMotDePasse", "GrdColonMotDePasse", "GrdColonMotDePasse", {100, 100, 100, 100, 100, 120, 120, 120, 120, 150}},
    {"ColResponsableLogin", "GrdColonIdentifiant", "GrdColonIdentifiant", {100, 100, 100, 100, 100, 120, 120, 120, 120, 150}},
    {"ColResponsableLoginENT", "GrdColonENT", "GrdColonIdentifiantENT", {95, 100, 105, 135, 160, 170, 170, 170, 170, 200}},
    {"ColResponsableDestBulletin", "GrdColonDestBulCourt", "GrdColonDestBulLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableDestCourrier", "GrdColonDestCourrierCourt", "GrdColonDestCourrierLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableDestEmail", "GrdColonDestEmailCourt", "GrdColonDestEmailLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableDestEmailProf", "GrdColonDestEmailProfCourt", "GrdColonDestEmailProfLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableSMSAutorise", "GrdColonSMS", "GrdColonSMS", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColResponsableEspaceParent", "GrdColon_RS_EspaceParentCourt", "GrdColon_RS_EspaceParentLong", {70, 70, 70, 70, 80, 80, 80, 80, 80, 80}},
};
const TDeclarationColonne DeclarationsColMaitreDeStage[] = {
    {"ColMaitreDeStageBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColMaitreDeStageCiv", "EcnAffMaitreDeStageCivilite", "EcnAffMaitreDeStageCivilite", {27, 32, 32, 35, 50, 60, 60, 60, 60, 100}},
    {"ColMaitreDeStageNom", "EcnAffMaitreDeStageNom", "EcnAffMaitreDeStageNom", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColMaitreDeStagePrenom", "EcnAffMaitreDeStagePrenoms", "EcnAffMaitreDeStagePrenoms", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColMaitreDeStageEMail", "EcnAffMaitreDeStageEmail", "EcnAffMaitreDeStageEmail", {90, 90, 90, 90, 120, 130, 130, 130, 130, 300}},
    {"ColMaitreDeStageDestEMail", "EcnAffMaitreDeStageDestEMail", "EcnAffMaitreDeStageDestEMail", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColMaitreDeStageTelFixe", "GrdColonNumTelFixeCourt", "GrdColonNumTelFixeLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColMaitreDeStageTelPort", "GrdColonNumTelPortCourt", "GrdColonNumTelPortLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColMaitreDeStageFax", "GrdColonFax", "GrdColonFax", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColMaitreDeStageRaisonEntrep", "EcnAffMaitreDeStageRaisonSociale", "EcnAffMaitreDeStageRaisonSociale", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColMaitreDeStageFonctionEntrep", "EcnAffMaitreDeStageFonctionCourt", "EcnAffMaitreDeStageFonctionLong", {90, 90, 90, 120, 120, 140, 140, 140, 140, 200}},
    {"ColMaitreDeStageAdres1Entrep", "EcnAffMaitreDeStageAdresse1Entreprise", "EcnAffMaitreDeStageAdresse1Entreprise", {100, 100, 100, 140, 200, 250, 250, 250, 250, 250}},
    {"ColMaitreDeStageAdres2Entrep", "EcnAffMaitreDeStageAdresse2Entreprise", "EcnAffMaitreDeStageAdresse2Entreprise", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColMaitreDeStageAdres3Entrep", "EcnAffMaitreDeStageAdresse3Entreprise", "EcnAffMaitreDeStageAdresse3Entreprise", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColMaitreDeStageAdres4Entrep", "EcnAffMaitreDeStageAdresse4Entreprise", "EcnAffMaitreDeStageAdresse4Entreprise", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColMaitreDeStageCPostalEntrep", "EcnAffMaitreDeStageCodePostalEntreprise", "EcnAffMaitreDeStageCodePostalEntreprise", {45, 45, 45, 45, 55, 70, 70, 70, 70, 100}},
    {"ColMaitreDeStageVilleEntrep", "EcnAffMaitreDeStageVilleEntreprise", "EcnAffMaitreDeStageVilleEntreprise", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColMaitreDeStagePaysEntrep", "GrdColonPays", "EcnAffMaitreDeStagePaysEntreprise", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColMaitreDeStageActiviteEntrep", "GrdConstActivite", "EcnAffMaitreDeStageActiviteEntreprise", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColMaitreDeStageLoginInternet", "GrdColonIdentifiant", "GrdColonIdentifiant", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColMaitreDeStageMotDePasse", "GrdColonMotDePasseInternetCourt", "GrdColonMotDePasseInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColMaitreDeStageStagiaire", "GrdColonMDSStagiaire", "GrdColonMDSStagiaire", {95, 100, 105, 115, 130, 130, 130, 130, 130, 100}},
};
const TDeclarationColonne DeclarationsColPersonnel[] = {
    {"ColPersonnelBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColPersonnelFonction", "GrdConstFonction", "GrdConstFonction", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColPersonnelCivilite", "GrdColonCivCourt", "GrdColonCivLong", {27, 32, 32, 35, 50, 60, 60, 60, 60, 100}},
    {"ColPersonnelNom", "GrdConstNom", "GrdConstNom", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColPersonnelPrenoms", "GrdConstPrenomsResp", "GrdConstPrenomsResp", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColPersonnelAutorisation", "GrdColon_RS_AutorisationCourt", "GrdColon_RS_AutorisationLong", {90, 90, 90, 120, 120, 140, 140, 140, 140, 300}},
    {"ColPersonnelAdresse1", "GrdColonAdresse1Court", "GrdColonAdresse1Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 250}},
    {"ColPersonnelAdresse2", "GrdColonAdresse2Court", "GrdColonAdresse2Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColPersonnelAdresse3", "GrdConstAdresse3Court", "GrdColonAdresse3Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColPersonnelAdresse4", "GrdConstAdresse4Court", "GrdColonAdresse4Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColPersonnelCodePostal", "GrdColonCodePostalCourt", "GrdColonCodePostalLong", {45, 45, 45, 45, 55, 70, 70, 70, 70, 100}},
    {"ColPersonnelVille", "GrdColonVille", "GrdColonVille", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColPersonnelFixe", "GrdColonNumTelFixeCourt", "GrdColonNumTelFixeLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColPersonnelIndicatif", "GrdColonIndicatifCourt", "GrdColonIndicatifLong", {27, 32, 32, 35, 50, 60, 60, 60, 60, 100}},
    {"ColPersonnelPortable", "GrdColonNumTelPortCourt", "GrdColonNumTelPortLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColPersonnelSMSAutorise", "GrdColonSMSAutoriseCourt", "GrdColonSMSAutoriseLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColPersonnelEmail", "GrdColonEMailCourt", "GrdColonEMailLong", {90, 90, 90, 90, 120, 130, 130, 130, 130, 300}},
    {"ColPersonnelDestEmail", "GrdColonDestEmailCourt", "GrdColonDestEmailLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColPersonnelAutoSanction", "GrdConstAutorisationSanctionCourt", "GrdConstAutorisationSanctionLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColPersonnelLogin", "GrdColonIdentifiant", "GrdColonIdentifiant", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColPersonnelMotDePasse", "GrdColonMotDePasseInternetCourt", "GrdColonMotDePasseInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
    {"ColPersonnelCodeUsr", "GrdConstCode", "GrdConstCode", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
    {"ColPersonnelCorrespParentEleve", "GrdColonCorrespParentsDEleveCourt", "GrdColonCorrespParentsDEleveLong", {40, 40, 40, 40, 40, 50, 50, 50, 50, 60}},
};
const TDeclarationColonne DeclarationsColInspecteur[] = {
    {"ColInspecteurBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColInspecteurCivilite", "GrdColonCivCourt", "GrdColonCivLong", {27, 32, 32, 40, 50, 80, 80, 80, 80, 100}},
    {"ColInspecteurNom", "GrdConstNom", "GrdConstNom", {90, 90, 90, 120, 160, 160, 160, 160, 160, 300}},
    {"ColInspecteurPrenoms", "GrdConstPrenomsResp", "GrdConstPrenomsResp", {90, 90, 90, 120, 140, 140, 140, 140, 140, 300}},
    {"ColInspecteurDiscipline", "GrdConstDisciplineCourt", "GrdConstDisciplineLong", {90, 90, 90, 120, 220, 250, 250, 250, 250, 250}},
    {"ColInspecteurAdresse1", "GrdColonAdresse1Court", "GrdColonAdresse1Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 250}},
    {"ColInspecteurAdresse2", "GrdColonAdresse2Court", "GrdColonAdresse2Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColInspecteurAdresse3", "GrdConstAdresse3Court", "GrdColonAdresse3Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColInspecteurAdresse4", "GrdConstAdresse4Court", "GrdColonAdresse4Long", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColInspecteurCodePostal", "GrdColonCodePostalCourt", "GrdColonCodePostalLong", {45, 45, 45, 45, 70, 70, 70, 70, 70, 100}},
    {"ColInspecteurVille", "GrdColonVille", "GrdColonVille", {100, 100, 100, 90, 150, 180, 180, 180, 180, 150}},
    {"ColInspecteurFixe", "GrdColonNumTelFixeCourt", "GrdColonNumTelFixeLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColInspecteurPortable", "GrdColonNumTelPortCourt", "GrdColonNumTelPortLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColInspecteurEmail", "GrdColonEMailCourt", "GrdColonEMailLong", {90, 90, 90, 90, 150, 150, 150, 150, 150, 300}},
    {"ColInspecteurLogin", "GrdColonIdentifiant", "GrdColonIdentifiant", {50, 46, 60, 150, 160, 160, 160, 160, 160, 150}},
    {"ColInspecteurMotDePasse", "GrdColonMotDePasseInternetCourt", "GrdColonMotDePasseInternetLong", {95, 100, 105, 115, 130, 130, 130, 130, 130, 150}},
};
const TDeclarationColonne DeclarationsColMatiere[] = {
    {"ColMatiereBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColMatiereCode", "GrdConstCode", "GrdConstCode", {50, 50, 52, 52, 60, 84, 84, 84, 84, 150}},
    {"ColMatiereLibelle", "GrdConstLibelle", "GrdConstLibelle", {100, 100, 160, 180, 200, 240, 240, 240, 240, 300}},
    {"ColMatiereLibelleLong", "GrdConstLibelleLong", "GrdConstLibelleLong", {100, 100, 160, 180, 200, 240, 240, 240, 240, 500}},
    {"ColMatiereEquivalence", "EcnMatiereLibelleEquivalenceCourt", "EcnMatiereLibelleEquivalenceLong", {90, 90, 130, 143, 150, 180, 180, 180, 180, 450}},
    {"ColMatiereEquivalenceLong", "EcnMatiereLibelleBrevet", "EcnMatiereLibelleBrevet", {110, 110, 180, 200, 210, 240, 240, 240, 240, 500}},
};
const TDeclarationColonne DeclarationsColGroupe[] = {
    {"ColGroupeBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColGroupeNom", "GrdConstNom", "GrdConstNom", {120, 160, 90, 120, 150, 215, 215, 215, 215, 500}},
    {"ColGroupeClasse", "GrdColonClasseCourt", "GrdConstClasse", {70, 80, 90, 100, 100, 120, 120, 120, 120, 250}},
    {"ColGroupeEffectif", "GrdColonEffCourt", "GrdColonEffectifLong", {23, 23, 23, 30, 60, 70, 70, 70, 70, 150}},
    {"ColGroupeNotation", "GrdColonNotationCourt", "GrdColonNotationLong", {70, 80, 90, 100, 130, 150, 150, 150, 150, 300}},
};
const TDeclarationColonne DeclarationsColClasse[] = {
    {"ColClasseBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColClasseNom", "GrdConstNom", "GrdConstNom", {120, 130, 130, 107, 107, 130, 130, 130, 130, 300}},
    {"ColClasseTauxAbs", "GrdConstTaux", "GrdConstTaux", {120, 130, 130, 107, 107, 130, 130, 130, 130, 100}},
    {"ColClasseNbrRet", "GrdConstNbr", "GrdConstNbr", {120, 130, 130, 107, 107, 130, 130, 130, 130, 100}},
    {"ColClasseEffectif", "GrdConstEff", "GrdConstEff", {23, 23, 23, 30, 60, 70, 70, 70, 70, 100}},
    {"ColClasseNiveau", "GrdConstNiveau", "GrdConstNiveau", {45, 45, 50, 62, 80, 130, 130, 130, 130, 150}},
    {"ColClasseFiliere", "EcnClasseFiliere", "EcnClasseFiliere", {20, 20, 20, 45, 60, 90, 90, 90, 90, 100}},
    {"ColClasseNotation", "EcnClasseNotationCourt", "EcnClasseNotationCourt", {120, 130, 130, 107, 107, 130, 130, 130, 130, 200}},
    {"ColClasseProfPrincipal", "EcnClasseProfPrincipal", "EcnClasseProfPrincipal", {60, 60, 60, 90, 175, 280, 280, 280, 280, 350}},
    {"ColClasseProfPrincipal2", "GrdColonProfPrincipal2Court", "GrdColonProfPrincipal2Long", {60, 60, 60, 90, 175, 280, 280, 280, 280, 350}},
    {"ColClasseMaquetteReleve", "GrdConstMaquetteReleveCourt", "GrdConstMaquetteReleveLong", {120, 130, 130, 107, 107, 130, 130, 130, 130, 120}},
    {"ColClasseBulletin", "GrdConstBulletin", "GrdConstBulletin", {120, 130, 130, 107, 107, 130, 130, 130, 130, 120}},
    {"ColClasseDateConseil", "EcnClasseConseil", "EcnClasseDateConseil", {74, 74, 74, 69, 85, 110, 110, 110, 110, 150}},
    {"ColClasseOrientation", "GrdColonOrientationCourt", "GrdColonOrientationLong", {31, 31, 31, 45, 100, 150, 150, 150, 150, 150}},
    {"ColClasseExamenScolaire", "EcnClasseBrevet", "EcnClasseBrevet", {120, 130, 130, 107, 107, 130, 130, 130, 130, 150}},
    {"ColClasseFamille", "GrdColonFamilleCourt", "GrdColonFamilleCourt", {95, 100, 105, 115, 130, 130, 130, 130, 130, 100}},
    {"ColClasseCompetence", "EcnClasseCompetences", "EcnClasseCompetences", {120, 130, 130, 107, 107, 130, 130, 130, 130, 300}},
    {"ColClasseTypeB2I", "GrdColon_RS_GrdColonTypeB2I", "GrdColon_RS_GrdColonTypeB2I", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
};
const TDeclarationColonne DeclarationsColServiceSelection[] = {
    {"ColServiceSelectionBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColServiceSelectionMatiere", "GrdConstNomResp", "GrdConstNomResp", {50, 80, 100, 130, 140, 170, 170, 170, 170, 300}},
    {"ColServiceSelectionEleve", "GrdConstNomResp", "GrdConstNomResp", {50, 80, 100, 130, 115, 150, 150, 150, 150, 300}},
    {"ColServiceSelectionProfesseur", "GrdConstNomResp", "GrdConstNomResp", {40, 60, 80, 100, 100, 148, 148, 148, 148, 300}},
};
const TDeclarationColonne DeclarationsColAbsenceEleve[] = {
    {"ColAbsenceEleveBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColAbsenceEleveAouR", "EcnAffGrilleAbsRetEleveAOuR", "EcnAffGrilleAbsRetEleveAbsenceOuRetard", {10, 10, 10, 12, 14, 16, 16, 16, 16, 60}},
    {"ColAbsenceEleveNomEleve", "EcnAffGrilleAbsenceEleveNom", "EcnAffGrilleAbsenceEleveNom", {50, 70, 103, 145, 170, 200, 200, 200, 200, 300}},
    {"ColAbsenceEleveClasseEleve", "EcnAffGrilleAbsenceEleveClasse", "EcnAffGrilleAbsenceEleveClasse", {40, 50, 60, 85, 95, 110, 110, 110, 110, 150}},
    {"ColAbsenceEleveRegimeEleve", "EcnAffGrilleAbsenceEleveRegime", "EcnAffGrilleAbsenceEleveRegime", {40, 50, 60, 85, 95, 110, 110, 110, 110, 150}},
    {"ColAbsenceEleveResponsable", "EcnAffGrilleAbsenceEleveResponsable", "EcnAffGrilleAbsenceEleveResponsable", {10, 10, 10, 10, 10, 10, 10, 10, 10, 150}},
    {"ColAbsenceEleveDateAbsence", "EcnAffGrilleAbsenceEleveDate", "EcnAffGrilleAbsenceEleveDate", {70, 90, 163, 200, 240, 280, 280, 280, 280, 350}},
    {"ColAbsenceEleveMotif", "EcnAffGrilleAbsenceEleveMotif", "EcnAffGrilleAbsenceEleveMotif", {50, 70, 80, 106, 130, 150, 150, 150, 150, 150}},
    {"ColAbsenceEleveHeures", "GrdConstHeures GrdConstCours", "GrdConstHeures GrdConstCours", {40, 40, 39, 49, 59, 70, 70, 70, 70, 100}},
    {"ColAbsenceEleveMatiere", "EcnAffGrilleAbsRetEleveMatiere", "EcnAffGrilleAbsRetEleveMatiere", {50, 70, 80, 106, 130, 150, 150, 150, 150, 150}},
    {"ColAbsenceEleveOuverture", "EcnAffGrilleAbsRetEleveOuv", "EcnAffGrilleAbsRetEleveOuv", {28, 28, 25, 31, 35, 40, 40, 40, 40, 60}},
    {"ColAbsenceEleveDJBrute", "EcnAffGrilleAbsenceEleveDemiJourBrut", "EcnAffGrilleAbsenceEleveDemiJourBrut", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveDJCalc", "EcnAffGrilleAbsenceEleveDemiJourCal", "EcnAffGrilleAbsenceEleveDemiJourCal", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveDJBull", "EcnAffGrilleAbsenceEleveJourBul", "EcnAffGrilleAbsenceEleveJourBul", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveRece", "EcnAffGrilleAbsenceEleveRecevable", "EcnAffGrilleAbsenceEleveRecevable", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveHorsEtab", "EcnAffGrilleAbsenceEleveHorsEtablissement", "EcnAffGrilleAbsenceEleveHorsEtablissement", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveSante", "EcnAffGrilleAbsenceEleveSante", "EcnAffGrilleAbsenceEleveSante", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveRegle", "EcnAffGrilleAbsRetEleveRA", "EcnAffGrilleAbsRetEleveRA", {26, 26, 34, 42, 48, 52, 52, 52, 52, 60}},
    {"ColAbsenceEleveDuree", "EcnAffGrilleAbsRetEleveDuree", "EcnAffGrilleAbsRetEleveDuree", {40, 50, 60, 70, 95, 95, 95, 95, 95, 100}},
    {"ColAbsenceEleveAccompagnateur", "EcnAffGrilleAbsRetEleveAccomp", "EcnAffGrilleAbsRetEleveAccomp", {50, 70, 103, 110, 130, 150, 150, 150, 150, 200}},
    {"ColAbsenceEleveCommentaire", "EcnAffGrilleAbsRetEleveComm", "EcnAffGrilleAbsRetEleveCommentaire", {50, 70, 110, 160, 190, 220, 220, 220, 220, 300}},
    {"ColAbsenceEleveSymptome", "EcnAffGrilleAbsRetEleveSymptome", "EcnAffGrilleAbsRetEleveSymptome", {40, 50, 60, 70, 95, 95, 95, 95, 95, 100}},
    {"ColAbsenceEleveActe", "EcnAffGrilleAbsRetEleveActe", "EcnAffGrilleAbsRetEleveActe", {40, 50, 60, 70, 95, 95, 95, 95, 95, 100}},
    {"ColAbsenceEleveTypeInterv", "EcnAffGrilleAbsRetEleveTypeInterv", "EcnAffGrilleAbsRetEleveTypeIntervention", {40, 50, 60, 70, 95, 95, 95, 95, 95, 100}},
    {"ColAbsenceEleveIssueInterv", "EcnAffGrilleAbsRetEleveIssueInterv", "EcnAffGrilleAbsRetEleveIssueIntervention", {40, 50, 60, 70, 95, 95, 95, 95, 95, 100}},
};
const TDeclarationColonne DeclarationsColPun[] = {
    {"ColPunBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColPunEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunEleveNom", "GrdConstNom", "GrdConstNom", {140, 140, 140, 140, 160, 160, 160, 160, 160, 300}},
    {"ColPunEtat", "GrdConstEtat", "GrdConstEtat", {20, 20, 20, 20, 30, 30, 30, 30, 30, 100}},
    {"ColPunNotifDate", "GrdConstDate", "GrdConstDate", {80, 80, 80, 80, 100, 100, 100, 100, 100, 150}},
    {"ColPunNotifPunition", "GrdColonPunitionCourt", "GrdPunitionPunition", {100, 100, 100, 100, 120, 120, 120, 120, 120, 200}},
    {"ColPunNotifMotif", "GrdConstMotif", "GrdConstMotif", {100, 100, 100, 100, 120, 120, 120, 120, 120, 200}},
    {"ColPunNotifDdeur", "GrdColonDemandeurCourt", "GrdColonDemandeur", {100, 100, 100, 100, 120, 120, 120, 120, 120, 200}},
    {"ColPunNotifDuree", "GrdColonHeureDureeCourt", "GrdColonHeureDuree", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunProgDate", "GrdConstDate", "GrdConstDate", {80, 80, 80, 80, 100, 100, 100, 100, 100, 150}},
    {"ColPunProgHeure", "GrdConstHeure", "GrdConstHeure", {80, 80, 80, 80, 100, 100, 100, 100, 100, 100}},
    {"ColPunProgSurveil", "GrdAgentSurveillant", "GrdAgentSurveillant", {140, 140, 140, 140, 160, 160, 160, 160, 160, 150}},
    {"ColPunProgLieu", "GrdConstLieu", "GrdConstLieu", {140, 140, 140, 140, 160, 160, 160, 160, 160, 150}},
    {"ColPunPubliCourr", "GrdConstCourrier", "GrdConstCourrier", {80, 80, 80, 80, 100, 100, 100, 100, 100, 100}},
    {"ColPunPubliCourrIco", "", "", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColPunPubliSms", "GrdColonSMS", "GrdColonSMS", {80, 80, 80, 80, 100, 100, 100, 100, 100, 60}},
    {"ColPunPubliSmsIco", "", "", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColPunRealisee", "GrdColonRealiseeLeCourt", "GrdColonRealiseeLe", {15, 15, 15, 15, 25, 25, 25, 25, 25, 60}},
    {"ColPunReportee", "GrdColonReporteeAuCourt", "GrdColonReporteeAu", {15, 15, 15, 15, 25, 25, 25, 25, 25, 60}},
};
const TDeclarationColonne DeclarationsColSan[] = {
    {"ColSanBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColSanEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColSanEleveNom", "GrdConstNom", "GrdConstNom", {140, 140, 140, 140, 160, 160, 160, 160, 160, 300}},
    {"ColSanNotifDate", "GrdConstDate", "GrdConstDate", {80, 80, 80, 80, 100, 100, 100, 100, 100, 150}},
    {"ColSanNotifSanction", "GrdColonSanctionCourt", "GrdSanctionSanction", {100, 100, 100, 100, 120, 120, 120, 120, 120, 200}},
    {"ColSanNotifMotif", "GrdConstMotif", "GrdConstMotif", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColSanNotifPeriode", "GrdConstPeriode", "GrdConstPeriode", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColSanNotifDuree", "GrdConstDuree", "GrdConstDuree", {100, 100, 100, 100, 120, 120, 120, 120, 120, 100}},
    {"ColSanNotifDecideur", "GrdColonDecideur", "GrdColonDecideur", {100, 100, 100, 100, 120, 120, 120, 120, 120, 250}},
    {"ColSanNotifComment", "GrdColonCommentaireCourt", "GrdColonCommentaire", {160, 160, 160, 160, 180, 180, 180, 180, 180, 300}},
    {"ColSanPubliCourr", "GrdConstCourrier", "GrdConstCourrier", {80, 80, 80, 80, 100, 100, 100, 100, 100, 60}},
    {"ColSanPubliCourrIco", "", "", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
    {"ColSanPubliSms", "GrdColonSMS", "GrdColonSMS", {80, 80, 80, 80, 100, 100, 100, 100, 100, 60}},
    {"ColSanPubliSmsIco", "", "", {20, 20, 20, 20, 30, 30, 30, 30, 30, 60}},
};
const TDeclarationColonne DeclarationsColPunProg[] = {
    {"ColPunProgBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColPunProgEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunProgEleveNom", "GrdConstNom", "GrdConstNom", {140, 140, 140, 140, 160, 160, 160, 160, 160, 300}},
    {"ColPunProgProgDate", "GrdConstDate", "GrdConstDate", {20, 20, 20, 20, 30, 30, 30, 30, 30, 150}},
    {"ColPunProgProgHeure", "GrdConstHeure", "GrdConstHeure", {100, 100, 100, 100, 120, 120, 120, 120, 120, 100}},
    {"ColPunProgProgSurveil", "GrdAgentSurveillant", "GrdAgentSurveillant", {80, 80, 80, 80, 100, 100, 100, 100, 100, 250}},
    {"ColPunProgProgLieu", "GrdConstLieu", "GrdConstLieu", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunProgTAF", "GrdColonTAFCourt", "GrdColonTAF", {100, 100, 100, 100, 120, 120, 120, 120, 120, 100}},
    {"ColPunProgNotifPunition", "GrdColonPunitionCourt", "GrdPunitionPunition", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunProgNotifMotif", "GrdConstMotif", "GrdConstMotif", {100, 100, 100, 100, 120, 120, 120, 120, 120, 150}},
    {"ColPunProgNotifDdeur", "GrdColonDemandeurCourt", "GrdColonDemandeur", {80, 80, 80, 80, 100, 100, 100, 100, 100, 250}},
    {"ColPunProgNotifDuree", "GrdColonHeureDureeCourt", "GrdColonHeureDuree", {80, 80, 80, 80, 100, 100, 100, 100, 100, 100}},
    {"ColPunProgEtat", "GrdConstEtat", "GrdConstEtat", {140, 140, 140, 140, 160, 160, 160, 160, 160, 100}},
    {"ColPunProgRealisee", "GrdColonRealiseeLeCourt", "GrdColonRealiseeLe", {140, 140, 140, 140, 160, 160, 160, 160, 160, 60}},
    {"ColPunProgReportee", "GrdColonReporteeAuCourt", "GrdColonReporteeAu", {140, 140, 140, 140, 160, 160, 160, 160, 160, 60}},
};
const TDeclarationColonne DeclarationsColEntreprise[] = {
    {"ColEntrepriseBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColEntrepriseRaisonSocial", "EcnListeEntrepriseRaisonSociale", "EcnListeEntrepriseRaisonSociale", {100, 100, 100, 140, 200, 250, 250, 250, 250, 300}},
    {"ColEntrepriseAdresse1", "GrdConstAdresse1", "GrdConstAdresse1", {100, 100, 100, 140, 200, 250, 250, 250, 250, 250}},
    {"ColEntrepriseAdresse2", "GrdConstAdresse2", "GrdConstAdresse2", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColEntrepriseAdresse3", "GrdConstAdresse3", "GrdConstAdresse3", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColEntrepriseAdresse4", "GrdConstAdresse4", "GrdConstAdresse4", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColEntrepriseCodePostal", "GrdColonCodePostalCourt", "GrdConstCodePostal", {45, 45, 45, 45, 55, 70, 70, 70, 70, 100}},
    {"ColEntrepriseVille", "GrdConstVille", "GrdConstVille", {100, 100, 100, 140, 200, 250, 250, 250, 250, 150}},
    {"ColEntreprisePays", "GrdConstPays", "GrdConstPays", {100, 100, 100, 90, 100, 180, 180, 180, 180, 150}},
    {"ColEntrepriseTelephoneFixe", "GrdColonNumTelFixeCourt", "GrdColonNumTelFixeLong", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColEntrepriseFax", "GrdColonFax", "GrdColonFax", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColEntrepriseActivite", "GrdConstActivite", "GrdConstActivite", {100, 100, 100, 140, 200, 250, 250, 250, 250, 200}},
    {"ColEntrepriseCivResp", "GrdColonCivilite", "EcnListeEntrepriseCivResp", {100, 100, 100, 140, 200, 250, 250, 250, 250, 100}},
    {"ColEntrepriseNomResp", "GrdConstNom", "EcnListeEntrepriseNomResp", {100, 100, 100, 140, 200, 250, 250, 250, 250, 300}},
    {"ColEntreprisePrenomResp", "GrdColonPrenomCourt", "EcnListeEntreprisePrenomResp", {100, 100, 100, 140, 200, 250, 250, 250, 250, 300}},
    {"ColEntrepriseFoncResp", "GrdConstFonction", "EcnListeEntrepriseFonctionResp", {100, 100, 100, 140, 200, 250, 250, 250, 250, 150}},
    {"ColEntrepriseTelephoneFixeResp", "GrdColon_RS_TelFixeRespCourt", "GrdColon_RS_TelFixeResp", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColEntrepriseFaxResp", "GrdColon_RS_FaxRespCourt", "GrdColon_RS_FaxResp", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
};
const TDeclarationColonne DeclarationsColStagiaire[] = {
    {"ColStagiaireBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColStagiaireNom", "GrdConstNom", "GrdConstNom", {100, 100, 120, 150, 200, 240, 240, 240, 240, 300}},
    {"ColStagiaireClasse", "GrdConstClasse", "GrdConstClasse", {50, 50, 50, 70, 100, 100, 100, 100, 100, 150}},
    {"ColStagiaireSujet", "GrdGestionDeStageSujet", "GrdGestionDeStageSujet", {100, 100, 80, 110, 150, 190, 190, 190, 190, 200}},
    {"ColStagiaireEntreprise", "GrdGestionDeStageEntreprise", "GrdGestionDeStageEntreprise", {100, 100, 80, 110, 150, 190, 190, 190, 190, 200}},
    {"ColStagiaireEtat", "GrdGestionDeStageEtat", "GrdConstEtat", {15, 15, 15, 20, 20, 20, 20, 20, 20, 100}},
    {"ColStagiaireMaitreDeStage", "GrdConstMaitreDeStage", "GrdConstMaitreDeStage", {100, 100, 80, 110, 150, 190, 190, 190, 190, 200}},
    {"ColStagiaireReferent", "GrdGestionDeStageReferent", "GrdGestionDeStageReferent", {100, 100, 80, 110, 150, 190, 190, 190, 190, 200}},
    {"ColStagiaireDuMAJ", "GrdConstDuMAJ", "GrdConstDuMAJ", {45, 45, 50, 68, 80, 130, 130, 130, 130, 150}},
    {"ColStagiaireAuMAJ", "GrdConstAuMAJ", "GrdConstAuMAJ", {45, 45, 50, 68, 80, 130, 130, 130, 130, 150}},
    {"ColStagiaireConventionSignee", "GrdGestionDeStageConventionSignee", "GrdGestionDeStageConventionSignee", {100, 100, 80, 110, 150, 190, 190, 190, 190, 200}},
    {"ColStagiaireEntrepriseTelephone", "GrdColon_RS_TelFixeCourtEntreprise", "GrdColon_RS_TelFixeEntreprise", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColStagiaireEntrepriseFax", "GrdColon_RS_FaxCourtEntreprise", "GrdColon_RS_FaxEntreprise", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColStagiaireMaitreDeStageTelephone", "GrdColon_RS_TelFixeCourtMDS", "GrdColon_RS_TelFixeMDS", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColStagiaireMaitreDeStageFax", "GrdColon_RS_FaxCourtMDS", "GrdColon_RS_FaxMDS", {90, 90, 90, 90, 100, 110, 110, 110, 110, 150}},
    {"ColStagiaireDateInterruption", "GrdColon_RS_Interrompu", "GrdColon_RS_Interrompu", {45, 45, 50, 68, 80, 130, 130, 130, 130, 150}},
};
const TDeclarationColonne DeclarationsColDevoir[] = {
    {"ColDevoirBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 16}},
    {"ColProfesseurDuDevoir", "EcnLstDevoirProf", "GrdConstProfesseur", {40, 50, 60, 90, 100, 120, 120, 120, 120, 140}},
    {"ColClasseDuDevoir", "GrdConstClasse", "GrdConstClasse", {40, 50, 60, 90, 100, 120, 120, 120, 120, 140}},
    {"ColMatiereDuDevoir", "GrdConstMatiere", "GrdConstMatiere", {40, 50, 60, 100, 120, 140, 140, 140, 140, 160}},
    {"ColSousMatiereDuDevoir", "EcnLstDevoirSMat", "EcnLstDevoirSousMatiere", {30, 40, 45, 60, 90, 90, 90, 90, 90, 90}},
    {"ColDateDuDevoir", "GrdConstDate", "GrdConstDate", {50, 60, 70, 70, 90, 110, 110, 110, 110, 150}},
    {"ColPeriodeDuDevoir", "EcnLstDevoirP1", "EcnLstDevoirP1", {15, 20, 30, 30, 40, 50, 50, 50, 50, 60}},
    {"ColPeriode2DuDevoir", "EcnLstDevoirP2", "EcnLstDevoirP2", {15, 20, 30, 30, 40, 50, 50, 50, 50, 60}},
    {"ColDevoirPublie", "EcnLstDevoirPublieLe", "EcnLstDevoirPublieLe", {50, 60, 70, 70, 90, 110, 110, 110, 110, 150}},
    {"ColFacultatifDevoir", "EcnLstDevoirF", "EcnLstDevoirF", {15, 20, 30, 30, 40, 50, 50, 50, 50, 60}},
    {"ColCommentaireDuDevoir", "EcnLstDevoirCom", "EcnLstDevoirCommentaire", {20, 30, 40, 90, 100, 120, 120, 120, 120, 140}},
    {"ColBaremeDuDevoir", "EcnLstDevoirBareme", "EcnLstDevoirBareme", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
    {"ColMoyenneDuDevoir", "EcnLstDevoirMoy", "EcnLstDevoirMoy", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColNoteHauteDuDevoir", "=+", "=+", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColNoteBasseDuDevoir", "=-", "=-", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColNoteMedianeDuDevoir", "EcnLstDevoirMedianes", "EcnLstDevoirMedianes", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColCoeffDuDevoir", "EcnLstDevoirCoeff", "EcnLstDevoirCoeff", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColEtatDuDevoir", "EcnLstDevoirEtat", "EcnLstDevoirEtat", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColDevoirImporte", "EcnLstDevoirDevoirImporte", "EcnLstDevoirDevoirImporte", {38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    {"ColDevoirDateCreation", "EcnLstDevoirDevoirDateCreation", "EcnLstDevoirDevoirDateCreation", {50, 60, 70, 70, 90, 110, 110, 110, 110, 150}},
};
const TDeclarationColonne DeclarationsColCEleve[] = {
    {"ColCEleveBidon", "", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 60}},
    {"ColCEleveNom", "GrdConstNom", "GrdConstNom", {95, 105, 105, 120, 130, 140, 140, 140, 140, 300}},
    {"ColCElevePrenom", "GrdColonPrenCourt", "GrdColonPrenomCourt", {75, 75, 90, 130, 140, 150, 150, 150, 150, 300}},
    {"ColCEleveNaissance", "GrdColonNaissanceCourt", "GrdColonNaissanceLong", {50, 46, 60, 70, 80, 90, 90, 90, 90, 150}},
    {"ColCEleveSexe", "GrdColonSexeCourt", "GrdColonSexeLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColCEleveClasse", "GrdColonClasseCourt", "GrdConstClasse", {70, 70, 90, 100, 110, 120, 120, 120, 120, 200}},
    {"ColCEleveLieu", "GrdColonLieuCourt", "GrdColonLieuLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 200}},
    {"ColCEleveNation", "GrdColonNationaliteCourt", "GrdColonNationaliteLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 150}},
    {"ColCEleveMajeur", "GrdColonMajeurCourt", "GrdColonMajeurLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColCElevePupille", "GrdColonPupilleCourt", "GrdColonPupilleLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColCEleveOrphelin", "GrdColonOrphelinCourt", "GrdColonOrphelinLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColCEleveNoNation", "GrdColonNoNationCourt", "GrdColonNoNationLong", {70, 70, 70, 100, 110, 120, 120, 120, 120, 100}},
    {"ColCEleveDateEntree", "GrdColonDateEntreeCourt", "GrdColonDateEntreeLong", {50, 46, 60, 85, 90, 100, 100, 100, 100, 150}},
    {"ColCEleveDernEtb", "GrdColonDernEtbCourt", "GrdColonDernEtbLong", {50, 46, 60, 170, 180, 190, 190, 190, 190, 200}},
    {"ColCEleveEtbPrece", "GrdColonPrecedentCourt", "GrdColonPrecedentLong", {50, 46, 60, 170, 180, 190, 190, 190, 190, 200}},
    {"ColCEleveFormation", "GrdColonFormationCourt", "GrdColonFormationLong", {50, 46, 60, 120, 130, 140, 140, 140, 140, 150}},
    {"ColCEleveRedoubl", "GrdColonRedoublantCourt", "GrdColonRedoublantLong", {20, 20, 20, 20, 20, 30, 30, 30, 30, 60}},
    {"ColCEleveGroupes", "GrdColonGroupeCourt", "GrdConstGroupes", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColCEleveOptions", "GrdColonDateEntreeCourt", "GrdColonEntreeClasse", {50, 46, 60, 150, 160, 170, 170, 170, 170, 150}},
    {"ColCEleveOption1", "GrdColonDateSortieCourt", "GrdColonSortieClasse", {50, 46, 60, 150, 160, 170, 170, 170, 170, 150}},
    {"ColCEleveOption2", "GrdColonOptionsCourt", "GrdColonOptionsLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColCEleveOption3", "GrdColonOptions1Court", "GrdColonOptions1Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveOption4", "GrdColonOption2Court", "GrdColonOption2Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveOption5", "GrdColonOption3Court", "GrdColonOption3Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveOption6", "GrdColonOption4Court", "GrdColonOption4Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveQualite", "GrdColonOption5Court", "GrdColonOption5Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveTransport", "GrdColonOption6Court", "GrdColonOption6Long", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveDernForma", "GrdColonQualiteCourt", "GrdColonQualiteLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveDernClasse", "GrdColonStatutCourt", "GrdColonStatutLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 100}},
    {"ColCEleveDateEntreeClasse", "GrdColonDernFormaCourt", "GrdColonDernFormaLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColCEleveDateSortieClasse", "GrdColonDernClasseCourt", "GrdColonDernClasseLong", {50, 46, 60, 150, 160, 170, 170, 170, 170, 200}},
    {"ColCEleveCertifSecurite", "GrdColonCertifSecuriteCourt", "GrdColonCertifSecuriteLong", {40, 45, 48, 60, 60, 60, 60, 60, 60, 60}},
};

const std::span<const TDeclarationColonne> FamillesCatalogue[NombreFamillesColonnes] = {
    DeclarationsColMatiere,
    DeclarationsColProf,
    DeclarationsColMaitreDeStage,
    DeclarationsColEntreprise,
    DeclarationsColPersonnel,
    DeclarationsColInspecteur,
    DeclarationsColAbsenceEleve,
    DeclarationsColGroupe,
    DeclarationsColClasse,
    DeclarationsColEleve,
    DeclarationsColGEleve,
    DeclarationsColCEleve,
    DeclarationsColResponsable,
    DeclarationsColServiceSelection,
    DeclarationsColPun,
    DeclarationsColSan,
    DeclarationsColPunProg,
    DeclarationsColStagiaire,
    DeclarationsColDevoir,
};

constexpr TListeColonnes ListesCatalogue[] = {
    {0, 0, TFamilleColonnes::Matiere},
    {1, 1, TFamilleColonnes::Matiere},
    {2, 0, TFamilleColonnes::Prof},
    {3, 1, TFamilleColonnes::Prof},
    {4, 0, TFamilleColonnes::Groupe},
    {5, 1, TFamilleColonnes::Groupe},
    {6, 0, TFamilleColonnes::Classe},
    {7, 1, TFamilleColonnes::Classe},
    {8, 0, TFamilleColonnes::Eleve},
    {9, 1, TFamilleColonnes::Eleve},
    {10, 1, TFamilleColonnes::Eleve},
    {11, 0, TFamilleColonnes::Eleve},
    {12, 1, TFamilleColonnes::GEleve},
    {13, 1, TFamilleColonnes::CEleve},
    {14, 0, TFamilleColonnes::Responsable},
    {15, 1, TFamilleColonnes::Responsable},
    {16, 0, TFamilleColonnes::ServiceSelection},
    {17, 0, TFamilleColonnes::MaitreDeStage},
    {18, 1, TFamilleColonnes::MaitreDeStage},
    {19, 0, TFamilleColonnes::AbsenceEleve},
    {20, 1, TFamilleColonnes::AbsenceEleve},
    {21, 0, TFamilleColonnes::Personnel},
    {22, 1, TFamilleColonnes::Personnel},
    {23, 0, TFamilleColonnes::Inspecteur},
    {24, 1, TFamilleColonnes::Inspecteur},
    {25, 1, TFamilleColonnes::Pun},
    {26, 1, TFamilleColonnes::San},
    {27, 1, TFamilleColonnes::PunProg},
    {28, 0, TFamilleColonnes::Entreprise},
    {29, 1, TFamilleColonnes::Entreprise},
    {30, 0, TFamilleColonnes::Stagiaire},
    {31, 1, TFamilleColonnes::Stagiaire},
    {32, 0, TFamilleColonnes::Devoir},
    {33, 1, TFamilleColonnes::Devoir},
};

const char* const IdentsAffichageEleve[] = {
    "ColAffichageBidonEleve", "ColAffichageNomEleve", "ColAffichagePrenomEleve", "ColAffichageClasseEleve",
    "ColAffichageMoyenneEleve", "ColAffichageExamenScolEleve", "ColAfficahgeDerogationEleve",
    "ColAffichageLVEA2Eleve"};
const char* const IdentsService[] = {
    "ColServiceBidon", "ColServiceMatiere", "ColServiceSousMatiere", "ColServiceEleve", "ColServiceGroupe",
    "ColServiceProfesseur", "ColServiceFacultatif", "ColServiceCoefficientMatiere", "ColServiceNombreDevoirs",
    "ColServiceVolumeHoraire", "ColServiceCoefficientGeneral", "ColServicePeriodesActives",
    "ColServiceJeuCoefficient"};

template <class T, class F>
Integer PositionDans(std::span<T> Table, std::string_view Nom, F Identifiant) {
  for (std::size_t i = 0; i < Table.size(); ++i)
    if (Identifiant(Table[i]) == Nom) return static_cast<Integer>(i);
  return 0;
}

Integer PositionFamille(TFamilleColonnes Famille, std::string_view Nom) {
  return PositionDans(ColonnesFamille(Famille), Nom, [](const TDeclarationColonne& D) { return std::string_view(D.Nom); });
}

Integer PositionIdents(std::span<const char* const> Table, std::string_view Nom) {
  return PositionDans(Table, Nom, [](const char* D) { return std::string_view(D); });
}

// The unit's resource string of that full name, or null.
const TChaineRessource* ChaineColonnes(std::string_view Nom) {
  for (const TChaineRessource& C : ChainesRessourcesColonnes())
    if (C.Nom == Nom) return &C;
  return nullptr;
}

std::string TexteCle(std::string_view Cle) {
  if (Cle.find("_RS_") != std::string_view::npos) {
    const TChaineRessource* C = ChaineColonnes(Cle);
    return C ? ChargerChaineRessource(*C) : std::string();
  }
  return TraduireCle(Cle);
}

}  // namespace

std::span<const TDeclarationColonne> ColonnesFamille(TFamilleColonnes Famille) {
  return FamillesCatalogue[static_cast<Integer>(Famille)];
}

std::span<const TListeColonnes> ListesColonnes() { return ListesCatalogue; }

bool FamilleListe(Byte NumeroListe, TFamilleColonnes& Famille) {
  if (NumeroListe >= std::size(ListesCatalogue)) return false;
  Famille = ListesCatalogue[NumeroListe].Famille;
  return true;
}

std::string TexteTitreColonne(std::string_view Titre) {
  if (Titre.empty()) return {};
  if (Titre.front() == '=') return std::string(Titre.substr(1));
  if (const auto Blanc = Titre.find(' '); Blanc != std::string_view::npos)
    return TexteCle(Titre.substr(0, Blanc)) + " " + TexteCle(Titre.substr(Blanc + 1));
  return TexteCle(Titre);
}

std::span<const char* const> IdentifiantsAffichageEleve() { return IdentsAffichageEleve; }
std::span<const char* const> IdentifiantsService() { return IdentsService; }

Integer IndiceColonneMatiere(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Matiere, Nom); }
Integer IndiceColonneProf(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Prof, Nom); }
Integer IndiceColonneMaitreDeStage(std::string_view Nom) { return PositionFamille(TFamilleColonnes::MaitreDeStage, Nom); }
Integer IndiceColonneEntreprise(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Entreprise, Nom); }
Integer IndiceColonnePersonnel(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Personnel, Nom); }
Integer IndiceColonneInspecteur(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Inspecteur, Nom); }
Integer IndiceColonneAbsenceEleve(std::string_view Nom) { return PositionFamille(TFamilleColonnes::AbsenceEleve, Nom); }
Integer IndiceColonneGroupe(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Groupe, Nom); }
Integer IndiceColonneClasse(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Classe, Nom); }
Integer IndiceColonneEleve(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Eleve, Nom); }
Integer IndiceColonneGEleve(std::string_view Nom) { return PositionFamille(TFamilleColonnes::GEleve, Nom); }
Integer IndiceColonneCEleve(std::string_view Nom) { return PositionFamille(TFamilleColonnes::CEleve, Nom); }
Integer IndiceColonneResponsable(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Responsable, Nom); }
Integer IndiceColonnePun(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Pun, Nom); }
Integer IndiceColonneSan(std::string_view Nom) { return PositionFamille(TFamilleColonnes::San, Nom); }
Integer IndiceColonnePunProg(std::string_view Nom) { return PositionFamille(TFamilleColonnes::PunProg, Nom); }
Integer IndiceColonneStagiaire(std::string_view Nom) { return PositionFamille(TFamilleColonnes::Stagiaire, Nom); }
Integer IndiceColonneAffichageEleve(std::string_view Nom) { return PositionIdents(IdentsAffichageEleve, Nom); }
Integer IndiceColonneService(std::string_view Nom) { return PositionIdents(IdentsService, Nom); }

void InitialiserModuleColonnes() {
  static const bool Fait = [] {
    EnregistrerChainesRessources(ChainesRessourcesColonnes());
    return true;
  }();
  (void)Fait;
}

}  // namespace grd
