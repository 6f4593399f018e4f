#include "app/FicheParametreConnexionClient.h"

#include "app/EnvironnementConnexion.h"
#include "app/SaisiePort.h"
#include "net/KvClient.h"
#include "net/ParametresConnexion.h"
#include "ui/ihm/Controles.h"
#include "values/Traduction.h"

namespace grd {

TFicheParametreConnexionClient::TFicheParametreConnexionClient() {
  setObjectName("FicheParametreConnexionClient");
  SetCaption("Choix des paramètres de connexion à utiliser");
  resize(520, 200);
  const bool Poste = ReglagesParametresConnexion().ParametresParPoste;
  // The workstation's own parameters are written before another choice can
  // replace them.
  if (Poste) SauverParametresConnexion(ClientConnexion());
  RBtnParametresClientCible = new ihm::RadioButton(this);
  RBtnParametresClientCible->setObjectName("RBtnParametresClientCible");
  RBtnParametresClientCible->SetCaption(TraduireCle("EcnParametresConnexionClientParamClientCible"));
  RBtnParametresClientCible->SetBounds(16, 16, 480, 20);
  LabelCheminInstallation = new ihm::Label(this);
  LabelCheminInstallation->setObjectName("LabelCheminInstallation");
  const std::string Dossier = DossierProgrammeParametres();
  LabelCheminInstallation->SetCaption(TraduireCle("EcnParametresConnexionClientLabelChemin") + " " +
                                      RaccourcirDossier(Dossier));
  LabelCheminInstallation->setToolTip(QString::fromStdString(Dossier));
  LabelCheminInstallation->SetBounds(36, 40, 470, 18);
  RBtnParametresPoste = new ihm::RadioButton(this);
  RBtnParametresPoste->setObjectName("RBtnParametresPoste");
  RBtnParametresPoste->SetCaption(TraduireCle("EcnParametresConnexionClientParamPoste"));
  RBtnParametresPoste->SetBounds(16, 72, 480, 20);
  (Poste ? RBtnParametresPoste : RBtnParametresClientCible)->SetChecked(true);
  PosteInitial = Poste;
  BtnValider = new ihm::Button(this);
  BtnValider->setObjectName("BtnValider");
  BtnValider->SetCaption(TraduireCle("GrdConstValider"));
  BtnValider->SetBounds(300, 150, 100, 25);
  BtnValider->OnClick = [this](QObject*) { Valider(); };
  BtnAnnuler = new ihm::Button(this);
  BtnAnnuler->setObjectName("BtnAnnuler");
  BtnAnnuler->SetCaption(TraduireCle("GrdConstAnnuler"));
  BtnAnnuler->SetBounds(410, 150, 100, 25);
  BtnAnnuler->OnClick = [this](QObject*) { SetModalResult(ihm::mrCancel); };
}

void TFicheParametreConnexionClient::Valider() {
  const bool Poste = RBtnParametresPoste->Checked();
  if (Poste != PosteInitial) {
    ReglagesParametresConnexion().ParametresParPoste = Poste;
    TKvClientDonnees* Client = ClientConnexion();
    if (!Poste) SauverParametresConnexion(Client);
    InitialiserServeurs();
    ChargerParametresConnexion(Client);
    if (SurParametresRecharges) SurParametresRecharges();
  }
  SetModalResult(ihm::mrOk);
}

}  // namespace grd
