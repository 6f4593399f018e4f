// The one message dialog of the program: a coloured column with a picture
// on the left, a white area with a bold title and a word-wrapped text (or a
// control of the caller's), and a row of buttons. The dialog is assembled for
// each message from panels that a hidden form lends it, so there is only ever
// one on screen: every message goes through a queue, and a message asked for
// while another is shown waits until that one is closed.
//
// DialogueMessage and DialogueMessageTemporise call replaceable routines;
// whoever replaces one keeps the previous value and puts it back when done.
//
// Main thread only.
#pragma once

#include <QScrollBar>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/Types.h"
#include "ui/controls/BoutonRapide.h"
#include "ui/controls/Panneau.h"
#include "ui/ihm/Controles.h"
#include "ui/ihm/Fiche.h"
#include "values/ChaineRessource.h"

namespace grd {
struct IResultat;
class TObjetInterfacable;
}  // namespace grd::controls
namespace grd::ihm {
class Minuterie;
}

namespace grd::controls {

// ---- Texts of the dialog

#define GRD_CHAINES_RESSOURCES_DIALOGUE(X)                          \
  X(VCLDialogue, RS_MsgDlgInformation, "Information")               \
  X(VCLDialogue, RS_MsgDlgConfirmation, "Confirmation")             \
  X(VCLDialogue, RS_MsgDlgConseil, "Conseil")                       \
  X(VCLDialogue, RS_MsgDlgAideFenetre, "Aide")                      \
  X(VCLDialogue, RS_MsgDlgAlerte, "Alerte")                         \
  X(VCLDialogue, RS_MsgDlgYes, "&Oui")                              \
  X(VCLDialogue, RS_MsgDlgNo, "&Non")                               \
  X(VCLDialogue, RS_MsgDlgCancel, "Annuler")                        \
  X(VCLDialogue, RS_MsgDlgValidate, "Valider")                      \
  X(VCLDialogue, RS_MsgDlgOK, "Fermer")                             \
  X(VCLDialogue, RS_MsgDlgYesToAll, "Oui pour tous")                \
  X(VCLDialogue, RS_MsgDlgNoToAll, "Non pour tous")                 \
  X(AffichageResultat, RS_Detail, "Détail :")

// Far from the blocks of the other libraries (values, network, messaging
// count down from the top).
inline constexpr Integer BaseChainesRessourcesDialogue = IdentifiantRessourceMaximal - 60 * TailleBlocChainesRessources;

GRD_DECLARER_CHAINES_RESSOURCES(GRD_CHAINES_RESSOURCES_DIALOGUE, ChainesRessourcesDialogue,
                                BaseChainesRessourcesDialogue)

// ---- Kinds, button sets, one message

// Picks the caption word, the picture and the colour.
using TypeImageMessage = Byte;
enum : TypeImageMessage { tiDefaut = 0, tiConfirmation = 1, tiConseil = 2, tiInformation = 3, tiAide = 4, tiAlerte = 5 };

// A set of buttons (bits).
using TypeBoutonsMessage = Byte;
enum : TypeBoutonsMessage {
  bmOui = 1,
  bmNon = 2,
  bmAnnuler = 4,
  bmOk = 8,
  bmReessayer = 16,  // only for the message box used once the dialog is gone
  bmPourTous = 192,  // "Oui pour tous" and "Non pour tous", always together
};

struct TypeMessage {
  std::string Texte;
  std::string Titre;
  TypeImageMessage TypeImage = tiDefaut;
  TypeBoutonsMessage Boutons = bmOk;
  QWidget* Controle = nullptr;  // not owned
  Cardinal Delai = 0;           // milliseconds; 0: never closes by itself
  // The modal result of the button Enter presses; 0: the set's usual one.
  Integer BoutonParDefaut = 0;
};

// The answers beyond the form's usual ones.
enum : int { mrNonPourTous = 9, mrOuiPourTous = 10 };

// ---- The picture column, the text area and the buttons lent to each dialog

class TBarreDefilementMessage : public ihm::ControleQt<QScrollBar> {
 public:
  explicit TBarreDefilementMessage(QWidget* Parent = nullptr);
  TNotifyEvent OnChange;
};

class TTmxMessageJPEG : public ihm::Fiche {
 public:
  TTmxMessageJPEG();

  TTmxPanel* PanelPourLesImages = nullptr;
  ihm::Image* ImageInformationND = nullptr;
  ihm::Image* ImageConfirmationND = nullptr;
  ihm::Image* ImageAideND = nullptr;
  TTmxPanel* PanelTitreTexteScrollbar = nullptr;
  ihm::Panel* PanelTitreEtTexte = nullptr;
  ihm::Label* LabelTitre = nullptr;
  ihm::Label* LabelTexte = nullptr;
  TBarreDefilementMessage* ScrollBarTitreEtTexte = nullptr;
  TTmxPanel* PanelPourLesBoutons = nullptr;
  TTmxSpeedButton* BoutonMDBYes = nullptr;
  TTmxSpeedButton* BoutonMDBNo = nullptr;
  TTmxSpeedButton* BoutonMDBCancel = nullptr;
  TTmxSpeedButton* BoutonMDBOk = nullptr;
  TTmxSpeedButton* BoutonMDBYesToAll = nullptr;
  TTmxSpeedButton* BoutonMDBNoToAll = nullptr;
  std::array<TTmxSpeedButton*, 6> Boutons() const;

  // Pixels already taken by placed buttons, from the row's right edge.
  int LargeurBoutonsPlaces = 0;
  // Shows the button left of those already placed.
  void PlacerBouton(TTmxSpeedButton* Bouton);
  void ScrollBarTitreEtTexteChange(QObject* Sender);
};

// The dialog window itself.
class TTmxMessageForm : public ihm::Fiche {
 public:
  explicit TTmxMessageForm(QWidget* Proprietaire = nullptr);
  ~TTmxMessageForm() override;
  // The auto-close timer's handler: answers Ok.
  void SurDelaiEcoule(QObject* Sender);
  // The timer of a delayed message (null without delay).
  ihm::Minuterie* Minuteur() const { return FMinuteur.get(); }
  void DemarrerMinuteur(Cardinal Delai);
  // Enter and Escape press the default and cancel buttons, the buttons'
  // accelerator characters press them.
  void KeyDown(ihm::Word& Key, ihm::TShiftState Shift) override;
  void KeyPress(char16_t& Key) override;

 private:
  std::unique_ptr<ihm::Minuterie> FMinuteur;
};

// ---- Module state

using TCrochetDialogueMessage =
    std::function<Integer(bool AvecDialogue, const std::string& Texte, const std::string& Titre,
                          TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, QWidget* Controle, Integer Reserve1,
                          Integer Reserve2, Integer Reserve3, bool AfficherDeSuite)>;
using TCrochetDialogueMessageTemporise =
    std::function<void(const std::string& Texte, const std::string& Titre, Cardinal Delai, TypeImageMessage TypeImage,
                       TypeBoutonsMessage Boutons, Integer Reserve, bool AfficherDeSuite)>;

// Empty at start; filled with the defaults on first use.
extern TCrochetDialogueMessage CrochetDialogueMessage;
extern TCrochetDialogueMessageTemporise CrochetDialogueMessageTemporise;
// The first part of every dialog's caption: the program's file name, until
// the application sets its own title.
extern std::string NomApplicationMessage;
// The hidden form that lends its panels (null outside the module's life).
TTmxMessageJPEG* FicheMessageJPEG();

// ---- The routines

// Shows (or queues) a message and answers the modal result. The three
// reserved integers are ignored.
Integer DialogueMessage(bool AvecDialogue, const std::string& Texte, const std::string& Titre,
                        TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, QWidget* Controle = nullptr,
                        Integer Reserve1 = 0, Integer Reserve2 = 0, Integer Reserve3 = 0,
                        bool AfficherDeSuite = true);
Integer DialogueMessageParDefaut(bool AvecDialogue, const std::string& Texte, const std::string& Titre,
                                 TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, QWidget* Controle,
                                 Integer Reserve1, Integer Reserve2, Integer Reserve3, bool AfficherDeSuite);
// A message that closes itself with Ok after Delai milliseconds.
void DialogueMessageTemporise(const std::string& Texte, const std::string& Titre, Cardinal Delai,
                              TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, Integer Reserve = 0,
                              bool AfficherDeSuite = true);
void DialogueMessageTemporiseParDefaut(const std::string& Texte, const std::string& Titre, Cardinal Delai,
                                       TypeImageMessage TypeImage, TypeBoutonsMessage Boutons, Integer Reserve,
                                       bool AfficherDeSuite);

void MettreMessageEnAttente(const std::string& Texte, const std::string& Titre, TypeImageMessage TypeImage,
                            TypeBoutonsMessage Boutons, QWidget* Controle, Cardinal Delai,
                            Integer BoutonParDefaut = 0);
// Shows the waiting messages one after the other; answers the last one's
// result (Cancel when a message is already on screen: the new ones wait).
Integer AfficherMessagesEnAttente();
bool AffichageMessagesEnCours();
std::size_t NombreMessagesEnAttente();

Integer AfficherFicheMessage(const TypeMessage& Message);
// Builds the dialog of a message; the caller owns it and must give the
// panels back (AfficherFicheMessage does).
TTmxMessageForm* CreerFicheMessage(const std::string& Texte, const std::string& Titre, TypeImageMessage TypeImage,
                                   TypeBoutonsMessage Boutons, QWidget* Controle, Cardinal Delai,
                                   Integer BoutonParDefaut = 0);
// Gives the lent panels back to the hidden form.
void RendrePanneauxMessage();

Integer AfficherMessageIResultat(IResultat* Resultat, const std::string& Titre, bool IgnorerAnnulation);
// Raises when the object is not a result.
Integer AfficherMessageResultat(TObjetInterfacable* Objet, const std::string& Titre, bool IgnorerAnnulation);
void TexteDetailResultat(IResultat* Resultat, std::string& Texte);
void TexteResultatAvecPrefixe(IResultat* Resultat, const std::string& Prefixe, std::string& Texte);

// ---- Figures of the dialog without a control of the caller's

// The height the title and text need (H) and what follows from it.
struct TDimensionsMessage {
  int H = 0;
  bool AvecBarre = false;
  int ClientHeight = 0;
  int HauteurPanneau = 0;
  int MaxBarre = 0;
};
// Mesurer(width of the labels) answers H for that width.
TDimensionsMessage CalculerDimensionsMessage(const std::function<int(int LargeurLibelles)>& Mesurer);

// The caption word of a kind for a button set.
std::string MotTitreMessage(TypeImageMessage TypeImage, TypeBoutonsMessage Boutons);
TColor CouleurMessage(TypeImageMessage TypeImage);

// ---- Start and end of the module

// Creates the hidden form and the queue, and makes this dialog the one the
// layers below the screens show their messages with.
void InitialiserModuleDialogue();
// Frees the queue (from then on messages go to a plain message box), the
// hidden form, and puts the silent default back below the screens.
void FinaliserModuleDialogue();

}  // namespace grd
