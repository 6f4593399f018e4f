#include "app/EcranClient.h"

#include <QString>

#include <algorithm>
#include <filesystem>

#include "app/ApplicationGradalis.h"
#include "app/ApplicationKorvel.h"
#include "ui/controls/Saisies.h"
#include "app/EcranPrincipal.h"
#include "app/ChainesApplication.h"
#include "app/EnvironnementConnexion.h"
#include "app/FicheParametreConnexionClient.h"
#include "app/SaisiePort.h"
#include "net/CodesMessages.h"
#include "net/CommunicationUdp.h"
#include "net/FicheNetClient.h"
#include "net/KvClient.h"
#include "net/ParametresConnexion.h"
#include "platform/Format.h"
#include "platform/Processus.h"
#include "platform/Sockets.h"
#include "ui/controls/EcritureTexte.h"
#include "ui/controls/ListeColonnes.h"
#include "ui/ihm/Canevas.h"
#include "ui/ihm/Controles.h"
#include "values/PortsDialogue.h"
#include "values/HooksTraduction.h"
#include "values/Raccourcis.h"
#include "values/Traduction.h"

namespace grd {

namespace {

std::string Cle(const char* Nom) { return TraduireCle(Nom); }

// The servers entered by address (the inside entries).
std::vector<TypeServeursIP> ServeursParAdresse() {
  std::vector<TypeServeursIP> R;
  const TXiServeursIP& Liste = ServeursIP();
  for (Integer i = 0; i < Liste.NombreArticles(); ++i) {
    TypeServeursIP S;
    if (Liste.LireArticle(i, S) && S.Genre == GenreServeurListe) R.push_back(S);
  }
  return R;
}

std::string TexteAdresse(const TypeServeursIP& S, int Colonne) {
  switch (Colonne) {
    case 0: return S.Adresse.GetValeur();
    case 1: return S.Port.GetValeur();
    default: return S.Description.GetValeur();
  }
}

// A data row's number (from 1) of a list with one title row.
int LigneDonnees(int ARow) { return ARow; }

// The widths of the address list's columns, editable and read-only.
constexpr int LargeursAdressesEditables[3] = {140, 97, 297};
constexpr int LargeursAdressesLectureSeule[3] = {97, 97, 340};
constexpr ihm::TColor GrisLectureSeule = ihm::TColor(0xE2E2E2);

void DefinirChamp(TypeServeursIP& S, int Colonne, const std::string& Texte) {
  switch (Colonne) {
    case 0: S.Adresse = TypeChaineCourte60(Texte); break;
    case 1: S.Port = TypeChaineCourte32(Texte); break;
    default: S.Description = TypeChaineCourte50(Texte); break;
  }
}

void DessinerTitre(controls::TTmxStringList* Liste, const ihm::TRect& Rect, const std::string& Texte) {
  ihm::Canevas* C = Liste->Canvas();
  if (!C) return;
  C->Font.Style = ihm::fsBold;
  controls::EcrireTexteRectangle(*C, Rect, 3, 2, Texte, ihm::DT_CENTER | ihm::DT_SINGLELINE);
}

void DessinerCellule(controls::TTmxStringList* Liste, const ihm::TRect& Rect, const std::string& Texte, int Marge) {
  ihm::Canevas* C = Liste->Canvas();
  if (!C) return;
  controls::EcrireTexteRectangle(*C, Rect, Marge, 2, Texte, ihm::DT_LEFT | ihm::DT_SINGLELINE);
}

}  // namespace

TEcranClient::TEcranClient() {
  setObjectName("EcranClient");
  Position = ihm::TPosition::poScreenCenter;
  SetBounds(0, 0, 770, 620);
  PanelTitre = new ihm::Panel(this);
  PanelTitre->setObjectName("PanelTitre");
  PanelTitre->SetBounds(0, 0, 770, 50);
  LabelTitreGRADALIS = new ihm::Label(PanelTitre);
  LabelTitreGRADALIS->setObjectName("LabelTitreGRADALIS");
  LabelTitreGRADALIS->SetBounds(12, 14, 500, 22);
  OngletConnexion = new ihm::PageControl(this);
  OngletConnexion->setObjectName("OngletConnexion");
  OngletConnexion->SetBounds(0, 50, 770, 570);
  TabConnexionEtablissement = new ihm::TabSheet(OngletConnexion);
  TabConnexionEtablissement->setObjectName("TabConnexionEtablissement");
  TabConnexionHorsEtablissement = new ihm::TabSheet(OngletConnexion);
  TabConnexionHorsEtablissement->setObjectName("TabConnexionHorsEtablissement");

  // Inside the school: the servers found, then the servers by address.
  PanelTitreConnections = new ihm::Panel(TabConnexionEtablissement);
  PanelTitreConnections->setObjectName("PanelTitreConnections");
  PanelTitreConnections->SetBounds(8, 8, 747, 22);
  // The UDP port, changed by a click on it, and its reset.
  PanelSaisiePortDEnvoiUDP = new ihm::Panel(PanelTitreConnections);
  PanelSaisiePortDEnvoiUDP->setObjectName("PanelSaisiePortDEnvoiUDP");
  PanelSaisiePortDEnvoiUDP->SetBounds(420, 1, 90, 20);
  PanelSaisiePortDEnvoiUDP->SetBevelOuter(ihm::TBevelCut::bvLowered);
  PanelSaisiePortDEnvoiUDP->OnMouseDown = [this](QObject*, ihm::TMouseButton, ihm::TShiftState, int, int) {
    // A click while an entry is open only cancels it.
    if (controls::SaisieEnCours()) {
      controls::TerminerSaisieEnCours(true);
      return;
    }
    SaisirPortUdp();
  };
  BtnDefaut = new ihm::Button(PanelTitreConnections);
  BtnDefaut->setObjectName("BtnDefaut");
  BtnDefaut->SetBounds(520, 1, 220, 20);
  BtnDefaut->OnClick = [this](QObject*) { ReinitialiserPortUdp(); };
  ListeConnections = new controls::TTmxStringList(TabConnexionEtablissement);
  ListeConnections->setObjectName("ListeConnections");
  ListeConnections->SetBounds(8, 30, 747, 200);
  ListeConnections->SetFixedRows(1);
  const char* TitresServeurs[] = {"EcnClientPoste", "EcnClientNomBase", "EcnClientVersion"};
  const int LargeursServeurs[] = {162, 425, 150};
  for (int i = 0; i < 3; ++i) {
    const std::string Titre = Cle(TitresServeurs[i]);
    ListeConnections->AjouterColonne(
        std::to_string(i + 1), LargeursServeurs[i],
        [Titre](controls::TTmxStringList* L, int, int, const ihm::TRect& R, controls::TListTmxDrawState) {
          DessinerTitre(L, R, Titre);
        },
        {},
        [this, i](controls::TTmxStringList* L, int, int ARow, const ihm::TRect& R, controls::TListTmxDrawState) {
          const auto Serveurs = ServeursDetectes();
          const int n = LigneDonnees(ARow);
          if (n >= 1 && n <= static_cast<int>(Serveurs.size())) DessinerCellule(L, R, TexteServeur(*Serveurs[n - 1], i), 5);
        },
        {}, Titre);
  }
  PanelConnexionDirecte = new ihm::Panel(TabConnexionEtablissement);
  PanelConnexionDirecte->setObjectName("PanelConnexionDirecte");
  PanelConnexionDirecte->SetBounds(8, 240, 547, 220);
  PanelTitreConnexionDirecte = new ihm::Panel(PanelConnexionDirecte);
  PanelTitreConnexionDirecte->setObjectName("PanelTitreConnexionDirecte");
  PanelTitreConnexionDirecte->SetBounds(0, 0, 547, 22);
  ListeConnexionsDirectes = new controls::TTmxStringList(PanelConnexionDirecte);
  ListeConnexionsDirectes->setObjectName("ListeConnexionsDirectes");
  ListeConnexionsDirectes->SetBounds(0, 22, 547, 198);
  ListeConnexionsDirectes->SetFixedRows(1);
  const char* TitresAdresses[] = {"EcnClientAdresseIPOuDomaine", "EcnClientPortTCP", "EcnClientDesignationServeur"};
  for (int i = 0; i < 3; ++i) {
    const std::string Titre = Cle(TitresAdresses[i]);
    ListeConnexionsDirectes->AjouterColonne(
        std::to_string(i + 1), LargeursAdressesEditables[i],
        [Titre](controls::TTmxStringList* L, int, int, const ihm::TRect& R, controls::TListTmxDrawState) {
          DessinerTitre(L, R, Titre);
        },
        [this, i](controls::TTmxStringList* L, int, int, const ihm::TRect& R, controls::TListTmxDrawState) {
          DessinerCreationAdresse(L, R, i);
        },
        [this, i](controls::TTmxStringList* L, int, int ARow, const ihm::TRect& R, controls::TListTmxDrawState Etat) {
          DessinerAdresse(L, ARow, R, i, Etat);
        },
        [this, i](controls::TTmxStringList*, int ACol, int ARow, controls::TypeToucheDeValidation& Touche,
                  bool& Continuer) { SaisirAdresse(i, ACol, ARow, Touche, Continuer); },
        Titre);
    ListeConnexionsDirectes->SetOrdreSaisie(i + 1, i + 1);
  }
  ListeConnexionsDirectes->SurSuppression = [this](QObject*) { SupprimerAdresse(); };
  SansFichierConnexion =
      !std::filesystem::exists(std::filesystem::path(DossierProgrammeParametres()) / NomFichierParametresConnexion);
  ParametresDuPoste = ProgrammeSurLecteurLocal() || ReglagesParametresConnexion().ParametresParPoste;
  ServeurEnCreation.Port = TypeChaineCourte32("49300");
  AppliquerModeListeAdresses();
  BtnConnection = new ihm::Button(TabConnexionEtablissement);
  BtnConnection->setObjectName("BtnConnection");
  BtnConnection->SetBounds(580, 430, 160, 25);
  BtnCreerRaccourci = new ihm::Button(TabConnexionEtablissement);
  BtnCreerRaccourci->setObjectName("BtnCreerRaccourci");
  BtnCreerRaccourci->SetBounds(580, 395, 160, 25);
  BtnCreerRaccourci->SetCaption("Créer un raccourci");
  BtnCreerRaccourci->OnClick = [this](QObject*) { CreerRaccourciServeur(); };

  // Outside the school: two entries of address, port and description.
  for (int n = 0; n < 2; ++n) {
    const int Haut = 40 + n * 150;
    auto* Titre = new ihm::Label(TabConnexionHorsEtablissement);
    Titre->SetCaption(Cle(n == 0 ? "EcnClientPremierEtablissement" : "EcnClientDeuxiemeEtablissement"));
    Titre->SetBounds(12, Haut, 300, 18);
    const char* Libelles[] = {"EcnClientAdresseIP", "EcnClientPortTCP", "EcnClientDescription"};
    ihm::Edit** Champs[] = {&EditAdresseIP[n], &EditPortTCP[n], &EditDescription[n]};
    const char* Noms[] = {"EditAdresseIP", "EditPortTCP", "EditDescription"};
    for (int c = 0; c < 3; ++c) {
      auto* L = new ihm::Label(TabConnexionHorsEtablissement);
      L->SetCaption(Cle(Libelles[c]));
      L->SetBounds(24, Haut + 26 + c * 28, 160, 18);
      *Champs[c] = new ihm::Edit(TabConnexionHorsEtablissement);
      (*Champs[c])->setObjectName(QString::fromLatin1(Noms[c]) + QString::number(n + 1));
      (*Champs[c])->SetBounds(190, Haut + 22 + c * 28, 300, 22);
    }
    ButtonConnecter[n] = new ihm::Button(TabConnexionHorsEtablissement);
    ButtonConnecter[n]->setObjectName(QString("ButtonConnecter%1").arg(n + 1));
    ButtonConnecter[n]->Tag = n + 1;
    ButtonConnecter[n]->SetCaption(Cle("EcnClientSeConnecter"));
    ButtonConnecter[n]->SetBounds(510, Haut + 50, 160, 25);
    ButtonConnecter[n]->OnClick = [this, n](QObject*) { ConnecterExterieur(n + 1); };
    for (ihm::Edit* E : {EditAdresseIP[n], EditPortTCP[n], EditDescription[n]})
      E->OnExit = [this](QObject*) { EnregistrerConnexionsExterieures(); };
    // An empty port field is given the default port as it is entered.
    EditPortTCP[n]->OnEnter = [this, n](QObject*) {
      if (QString::fromStdString(EditPortTCP[n]->Text()).trimmed().isEmpty()) EditPortTCP[n]->SetText("49300");
      EnregistrerConnexionsExterieures();
    };
  }

  // Texts.
  TabConnexionEtablissement->SetCaption(Cle("EcnNetClientConnexionDepuisEtablissement"));
  TabConnexionHorsEtablissement->SetCaption(Cle("EcnNetClientConnexionHorsEtablissement"));
  LabelTitreGRADALIS->SetCaption(Cle("EcnClientTitreGradalisNormal"));
  PanelTitreConnections->SetCaption("  " + Cle("EcnClientListeServeursEnService"));
  PanelTitreConnexionDirecte->SetCaption("  " + Cle("EcnClientListeAdressesIPServeurs"));
  BtnConnection->SetCaption(Cle("EcnClientConnection"));
  BtnDefaut->SetCaption(Cle("EcnClientReinitialiserPortUDP"));
  BtnConnection->OnClick = [this](QObject*) { SeConnecterAuServeurSelectionne(); };

  ListeConnections->SurSelection = [this](QObject*) { SurSelection(ListeConnections); };
  ListeConnexionsDirectes->SurSelection = [this](QObject*) { SurSelection(ListeConnexionsDirectes); };
  // A double click on a found server connects to it.
  ListeConnections->OnDblClick = [this](QObject*) {
    if (ListeConnections->NombreLignesSelectionnees() == 1) SeConnecterAuServeurSelectionne();
  };
  OnShow = [this](QObject*) {
    SetCaption(TitreProduitCourant(4, false, true) + " ");
    ListeConnections->DeselectionnerTout();
    ListeConnexionsDirectes->DeselectionnerTout();
    if (TKvClientDonnees* Client = ClientConnexion()) AfficherPortUdp(Client->GetPortUdpServeur());
    ActualiserListes();
  };
  // Closing the window ends an entry under way (cancelled) and stays open;
  // otherwise it ends the program.
  OnCloseQuery = [](QObject*, bool& Peut) {
    if (controls::TestSaisieEnCours()) {
      controls::TerminerSaisieEnCours(true);
      Peut = false;
      return;
    }
    if (TInstanceApplicationKorvel::Existe()) ApplicationCourante().TerminerApplication();
  };
  ActualiserListes();
  AfficherConnexionsExterieures();
}

TEcranClient::~TEcranClient() = default;

void TEcranClient::AfficherConnexionsExterieures() {
  for (int n = 0; n < 2; ++n) {
    std::string Adresse, Port, Description;
    const TXiServeursIP& Liste = ServeursIP();
    for (Integer i = 0; i < Liste.NombreArticles(); ++i) {
      TypeServeursIP S;
      if (Liste.LireArticle(i, S) && S.Genre == GenreServeurEtablissement && S.Numero == Cardinal(n + 1)) {
        Adresse = S.Adresse.GetValeur();
        Port = S.Port.GetValeur();
        Description = S.Description.GetValeur();
      }
    }
    EditAdresseIP[n]->SetText(Adresse);
    EditPortTCP[n]->SetText(Port);
    EditDescription[n]->SetText(Description);
  }
}

void TEcranClient::EnregistrerConnexionsExterieures() {
  const auto Rogne = [](ihm::Edit* E) { return QString::fromStdString(E->Text()).trimmed().toStdString(); };
  for (int n = 0; n < 2; ++n) {
    TypeServeursIP S;
    S.Genre = GenreServeurEtablissement;
    S.Numero = Cardinal(n + 1);
    S.Adresse = TypeChaineCourte60(Rogne(EditAdresseIP[n]));
    S.Port = TypeChaineCourte32(Rogne(EditPortTCP[n]));
    S.Description = TypeChaineCourte50(Rogne(EditDescription[n]));
    EnregistrerServeurEtablissement(S.Numero, S);
  }
}

std::vector<const TypeServeur*> TEcranClient::ServeursDetectes() const {
  std::vector<const TypeServeur*> R;
  TKvClientDonnees* Client = ClientConnexion();
  TCommunicationUdpClient* Udp = Client ? Client->UdpClient() : nullptr;
  if (!Udp) return R;
  for (const TypeServeur* S : Udp->Serveurs())
    if (S && S->Decrit) R.push_back(S);
  std::stable_sort(R.begin(), R.end(), [](const TypeServeur* A, const TypeServeur* B) {
    return QString::fromStdString(A->NomBase.GetValeur())
               .compare(QString::fromStdString(B->NomBase.GetValeur()), Qt::CaseInsensitive) < 0;
  });
  return R;
}

std::string TEcranClient::TexteServeur(const TypeServeur& S, int Colonne) {
  switch (Colonne) {
    case 0: return Format("%s : %d", {S.NomMachine.GetValeur(), static_cast<Integer>(S.PortTcp)});
    case 1: return S.NomBase.GetValeur();
    default: return TitreProduit(S.Version, false, 4, false, true);
  }
}

void TEcranClient::ActualiserListes() {
  if (!FicheNetClient()) return;
  ListeConnections->SetRowCount(1 + static_cast<int>(ServeursDetectes().size()));
  ListeConnexionsDirectes->SetRowCount(ListeConnexionsDirectes->FixedRows() +
                                       static_cast<int>(ServeursParAdresse().size()));
  PanelConnexionDirecte->SetWidth(LargeurPanneauAdresses(ServeursIP().NombreArticles()));
  ActualiserEtatControles();
  ListeConnections->InvaliderListe();
  ListeConnexionsDirectes->InvaliderListe();
}

void TEcranClient::ActualiserEtatControles() {
  TKvClientDonnees* Client = ClientConnexion();
  const bool Udp = Client && Client->UdpActif();
  const bool Un = ListeConnections->NombreLignesSelectionnees() + ListeConnexionsDirectes->NombreLignesSelectionnees() == 1;
  BtnConnection->SetEnabled(Un && Udp);
  BtnCreerRaccourci->SetEnabled(Un && Udp);
  // The UDP port may be changed where the address list may.
  const bool Modifiable = ListeAdressesEditable();
  PanelSaisiePortDEnvoiUDP->SetEnabled(Modifiable);
  PanelSaisiePortDEnvoiUDP->SetColor(Modifiable ? ihm::clWhite : ihm::TColor(0xE2E2E2));
  BtnDefaut->setVisible(Modifiable);
}

void TEcranClient::SurSelection(controls::TTmxStringList* Liste) {
  ServeurEnCreation = TypeServeursIP{};
  ServeurEnCreation.Port = TypeChaineCourte32("49300");
  controls::TTmxStringList* Autre = Liste == ListeConnections ? ListeConnexionsDirectes : ListeConnections;
  if (Liste->NombreLignesSelectionnees() > 0 && Autre->NombreLignesSelectionnees() > 0) {
    Autre->DeselectionnerTout();
    Autre->InvaliderListe();
  }
  ActualiserEtatControles();
}

void TEcranClient::SeConnecterAuServeurSelectionne() {
  if (!EcranPrincipal) return;
  if (ListeConnections->NombreLignesSelectionnees() > 0) {
    const auto Serveurs = ServeursDetectes();
    const int n = ListeConnections->LigneSelectionnee(1);
    if (n < 1 || n > static_cast<int>(Serveurs.size())) return;
    const TypeServeur& S = *Serveurs[n - 1];
    EcranPrincipal->AdresseServeur = TexteAdresseIPv4(S.Adresse.sin_addr.s_addr);
    EcranPrincipal->PortServeur = std::to_string(S.PortTcp);
  } else if (ListeConnexionsDirectes->NombreLignesSelectionnees() > 0) {
    const auto Serveurs = ServeursParAdresse();
    const int n = ListeConnexionsDirectes->LigneSelectionnee(1);
    if (n < 1 || n > static_cast<int>(Serveurs.size())) return;
    EcranPrincipal->AdresseServeur = Serveurs[n - 1].Adresse.GetValeur();
    EcranPrincipal->PortServeur = Serveurs[n - 1].Port.GetValeur();
  } else {
    DialogueMessage(TGenreDialogue::Information, "Aucun serveur sélectionné !", {}, TBoutonsDialogue::Ok);
    return;
  }
  EcranPrincipal->DefinirEtat(EtatConnexionDemandee);
}

bool TEcranClient::ListeAdressesEditable() const { return ParametresDuPoste || SansFichierConnexion; }

void TEcranClient::AppliquerModeListeAdresses() {
  const bool Editable = ListeAdressesEditable();
  controls::TTmxStringList* L = ListeConnexionsDirectes;
  L->SetTmxOptions(Editable ? controls::TTmxOptions(controls::AvecCreation | controls::AvecSuppression |
                                                    controls::AvecModification)
                            : controls::TTmxOptions(0));
  L->SetFixedRows(1);
  L->SetRowCount(1 + static_cast<int>(ServeursParAdresse().size()));
  if (Editable) {
    L->SetRowCount(L->RowCount() + 1);
    L->SetFixedRows(2);
  }
  for (int i = 0; i < 3; ++i)
    L->SetColWidths(i, Editable ? LargeursAdressesEditables[i] : LargeursAdressesLectureSeule[i]);
  ActualiserListes();
}

int TEcranClient::LigneAdresse(int ARow) const { return ARow - ListeConnexionsDirectes->FixedRows() + 1; }

void TEcranClient::DessinerAdresse(controls::TTmxStringList* L, int ARow, const ihm::TRect& R, int Colonne,
                                   controls::TListTmxDrawState Etat) {
  const auto Serveurs = ServeursParAdresse();
  const int n = LigneAdresse(ARow);
  if (n < 1 || n > static_cast<int>(Serveurs.size())) return;
  ihm::Canevas* C = L->Canvas();
  if (C && !ListeAdressesEditable()) {
    // Read-only: grey, the selected row navy.
    const bool Selection = (Etat & controls::gdSelected) != 0;
    C->Brush.Color = Selection ? ihm::clNavy : GrisLectureSeule;
    C->FillRect(R);
    C->Font.Color = Selection ? ihm::clWhite : ihm::clBlack;
  }
  DessinerCellule(L, R, TexteAdresse(Serveurs[n - 1], Colonne), 2);
}

void TEcranClient::DessinerCreationAdresse(controls::TTmxStringList* L, const ihm::TRect& R, int Colonne) {
  ihm::Canevas* C = L->Canvas();
  if (!C) return;
  if (CreationEnCours) {
    C->Brush.Color = ihm::clWhite;
    C->FillRect(R);
    if (Colonne < 2) DessinerCellule(L, R, TexteAdresse(ServeurEnCreation, Colonne), 2);
  } else if (Colonne == 2) {
    C->Font.Style = ihm::fsBold;
    C->Font.Color = ihm::clNavy;
    DessinerCellule(L, R, "Saisie d'un nouveau serveur GRADALIS", 2);
  }
}

void TEcranClient::SaisirAdresse(int Colonne, int ACol, int ARow, controls::TypeToucheDeValidation& Touche,
                                 bool& Continuer) {
  using namespace controls;
  Continuer = false;
  controls::TTmxStringList* L = ListeConnexionsDirectes;
  const bool Creation = ARow < L->FixedRows();
  const auto Serveurs = ServeursParAdresse();
  const int n = LigneAdresse(ARow);
  if (!Creation && (n < 1 || n > static_cast<int>(Serveurs.size()))) return;
  const TypeServeursIP Actuel = Creation ? ServeurEnCreation : Serveurs[n - 1];
  std::string Texte = TexteAdresse(Actuel, Colonne);
  if (Creation) {
    CreationEnCours = true;
    L->InvaliderLigne(ARow);
  }
  struct TFinCreation {
    TEcranClient& E;
    bool Creation;
    bool& Continuer;
    ~TFinCreation() {
      if (Creation && !Continuer) {
        E.CreationEnCours = false;
        E.ListeConnexionsDirectes->InvaliderListe();
      }
    }
  } Fin{*this, Creation, Continuer};
  TypeToucheDeValidation V = tvAucune;
  bool Valide = false;
  if (Colonne == 1) {
    Valide = SaisirPortDansListe(L, ACol, ARow, ProtocoleTcp, Texte, V);
  } else {
    Valide = SaisieTexteListe(L, 0, ACol, ARow, Colonne == 0 ? 60 : 50, !Creation, true, &FinSurRetour, V, Texte);
  }
  Touche = V;
  // The address is taken only when its entry ended with Enter; the port
  // and the description also when the cell was left.
  if (!Valide || (Colonne == 0 && V != tvRetour)) return;
  Texte = QString::fromStdString(Texte).trimmed().toStdString();
  TypeServeursIP Nouveau = Actuel;
  Nouveau.Genre = GenreServeurListe;
  Nouveau.Numero = 0;
  DefinirChamp(Nouveau, Colonne, Texte);
  auto Doublon = [] {
    DialogueMessage(TGenreDialogue::Information, Cle("EcnClientIPDejaExistante"), {}, TBoutonsDialogue::Ok);
  };
  if (Creation) {
    ServeurEnCreation = Nouveau;
    if (Colonne < 2) {
      // Enter moves on to the next cell of the creation row.
      Continuer = V == tvRetour;
      Touche = tvRetour;
      L->InvaliderLigne(ARow);
      return;
    }
    if (!ServeursIP().Ajouter(Nouveau)) {
      Doublon();
      return;
    }
  } else {
    const Integer Position = ServeursIP().Chercher(Actuel);
    if (Position < 0) return;
    ServeursIP().Supprimer(Position);
    if (!ServeursIP().Ajouter(Nouveau)) {
      ServeursIP().Ajouter(Actuel);
      Doublon();
      return;
    }
  }
  // The row where the entry now sorts, selected.
  ActualiserListes();
  const auto Apres = ServeursParAdresse();
  for (std::size_t i = 0; i < Apres.size(); ++i)
    if (TXiServeursIP::ComparerCle2(Apres[i], Nouveau) == 0) {
      TEnsembleCardinal Selection;
      Selection.Add(static_cast<Cardinal>(i + 1));
      L->RemplacerSelection(Selection);
      L->SignalerSelection();
    }
  ActualiserEtatControles();
}

void TEcranClient::SupprimerAdresse() {
  const int n = ListeConnexionsDirectes->LigneSelectionnee(1);
  const auto Serveurs = ServeursParAdresse();
  if (n < 1 || n > static_cast<int>(Serveurs.size())) return;
  if (DialogueMessage(TGenreDialogue::Confirmation, ChargerChaineRessource(EcnClient_RS_SuppressionServeurDansListe),
                      {}, TBoutonsDialogue::OuiNon) != ResultatOui)
    return;
  const Integer Position = ServeursIP().Chercher(Serveurs[n - 1]);
  if (Position >= 0) ServeursIP().Supprimer(Position);
  ListeConnexionsDirectes->DeselectionnerTout();
  ActualiserListes();
}

void TEcranClient::AfficherPortUdp(const std::string& Texte) { PanelSaisiePortDEnvoiUDP->SetCaption(Texte); }

void TEcranClient::SaisirPortUdp() {
  TKvClientDonnees* Client = ClientConnexion();
  if (!Client || !ListeAdressesEditable()) return;
  std::string Texte = Client->GetPortUdpServeur();
  controls::TypeToucheDeValidation Validation = controls::tvAucune;
  const ihm::TRect Rect{0, 0, PanelSaisiePortDEnvoiUDP->Width(), PanelSaisiePortDEnvoiUDP->Height()};
  if (!SaisirPortDansRectangle(PanelSaisiePortDEnvoiUDP, Rect, ProtocoleUdp, Texte, Validation)) return;
  AfficherPortUdp(Texte);
  // The presence listener starts again on the new port.
  Client->Desactiver(MDA_Aucun, TKvClientServeur::ActiverUdp, true);
  Client->SetPortUdpServeur(QString::fromStdString(Texte).trimmed().toStdString());
  Client->Activer(TKvClientServeur::ActiverUdp);
  ActualiserListes();
  ActualiserEtatControles();
  SauverParametresConnexion(Client);
}

void TEcranClient::ReinitialiserPortUdp() {
  TKvClientDonnees* Client = ClientConnexion();
  if (!Client) return;
  Client->ReinitialiserPorts();
  SauverParametresConnexion(Client);
  AfficherPortUdp(Client->GetPortUdpServeur());
}

void TEcranClient::OuvrirParametresConnexion() {
  auto* Fiche = new TFicheParametreConnexionClient();
  Fiche->SurParametresRecharges = [this] {
    ParametresDuPoste = ProgrammeSurLecteurLocal() || ReglagesParametresConnexion().ParametresParPoste;
    AppliquerModeListeAdresses();
    AfficherConnexionsExterieures();
    ActualiserListes();
    ActualiserEtatControles();
  };
  Fiche->ShowModal();
  delete Fiche;
}

bool TEcranClient::ServeurSelectionne(std::string& Nom, std::string& Adresse, std::string& Port) const {
  if (ListeConnections->NombreLignesSelectionnees() > 0) {
    const auto Serveurs = ServeursDetectes();
    const int n = ListeConnections->LigneSelectionnee(1);
    if (n < 1 || n > static_cast<int>(Serveurs.size())) return false;
    const TypeServeur& S = *Serveurs[n - 1];
    Nom = Format("Connexion à la base %s", {S.NomBase.GetValeur()});
    Adresse = TexteAdresseIPv4(S.Adresse.sin_addr.s_addr);
    Port = std::to_string(S.PortTcp);
    return true;
  }
  if (ListeConnexionsDirectes->NombreLignesSelectionnees() > 0) {
    const auto Serveurs = ServeursParAdresse();
    const int n = ListeConnexionsDirectes->LigneSelectionnee(1);
    if (n < 1 || n > static_cast<int>(Serveurs.size())) return false;
    Nom = Format("Connexion au serveur %s", {Serveurs[n - 1].Description.GetValeur()});
    Adresse = Serveurs[n - 1].Adresse.GetValeur();
    Port = Serveurs[n - 1].Port.GetValeur();
    return true;
  }
  return false;
}

void TEcranClient::CreerRaccourciServeur() {
  auto Information = [](const std::string& Texte) {
    DialogueMessage(TGenreDialogue::Information, Texte, {}, TBoutonsDialogue::Ok);
  };
  std::string Nom, Adresse, Port;
  if (!ServeurSelectionne(Nom, Adresse, Port)) {
    Information("Aucun serveur sélectionné !");
    return;
  }
  // Only a plain host and a port number make the command line: a text that
  // could be read as anything else makes no shortcut.
  const std::string Arguments = ArgumentsRaccourciConnexion(Adresse, Port);
  const Integer Resultat =
      Arguments.empty() ? 1
                        : CreerRaccourci(Nom, CheminExecutable(), Arguments, {},
                                         "Connexion à GRADALIS Serveur sur le poste \"" + Adresse + "\"", {},
                                         EmplacementBureau);
  if (Resultat == 0)
    Information("Raccourci créé !");
  else if (Resultat == 1)
    Information("Impossible de créer le raccourci");
  else if (Resultat == 2)
    Information("Le raccourci existe déjà");
}

void TEcranClient::ConnecterExterieur(int Numero) {
  if (!EcranPrincipal || Numero < 1 || Numero > 2) return;
  EcranPrincipal->AdresseServeur = EditAdresseIP[Numero - 1]->Text();
  EcranPrincipal->PortServeur = EditPortTCP[Numero - 1]->Text();
  EcranPrincipal->DefinirEtat(EtatConnexionDemandee);
}

}  // namespace grd
