#include "ui/controls/DialoguesFichiers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <tuple>

#include "ui/controls/DialoguesStandard.h"
#include "ui/controls/Panneau.h"
#include "ui/controls/Saisies.h"

namespace grd::controls {

namespace {
namespace dialogues_fichiers_detail {

// Moves every row from Ligne down by one and puts W across the freed row.
void InsererLigne(QGridLayout* G, int Ligne, QWidget* W) {
  struct TPlace {
    QLayoutItem* Element;
    int L, C, NL, NC;
  };
  std::vector<TPlace> Places;
  for (int I = G->count() - 1; I >= 0; --I) {
    int L = 0, C = 0, NL = 0, NC = 0;
    G->getItemPosition(I, &L, &C, &NL, &NC);
    Places.push_back({G->takeAt(I), L, C, NL, NC});
  }
  const int Colonnes = std::max(G->columnCount(), 1);
  for (auto I = Places.rbegin(); I != Places.rend(); ++I)
    G->addItem(I->Element, I->L >= Ligne ? I->L + 1 : I->L, I->C, I->NL, I->NC);
  G->addWidget(W, Ligne, 0, 1, Colonnes);
}

QString Dossier(const QString& Chemin) {
  QString D = QDir::cleanPath(Chemin);
  if (!D.endsWith('/')) D += '/';
  return D;
}

void PreparerDialogue(QFileDialog& D, const std::string& Filtre, const std::string& Titre,
                      const std::string& Repertoire, const std::string& Extension, const std::string& Libelle) {
  if (!Filtre.empty()) D.setNameFilters(FiltresDialogue(Filtre));
  if (!Titre.empty()) D.setWindowTitle(QString::fromStdString(Titre));
  if (!Repertoire.empty()) D.setDirectory(QString::fromStdString(Repertoire));
  if (!Extension.empty()) D.setDefaultSuffix(QString::fromStdString(Extension));
  if (!Libelle.empty()) D.setLabelText(QFileDialog::Accept, QString::fromStdString(Libelle));
}

}  // namespace dialogues_fichiers_detail
}  // namespace

QStringList FiltresDialogue(const std::string& Filtre) {
  QStringList R;
  const QStringList Morceaux = QString::fromStdString(Filtre).split('|');
  for (int I = 0; I + 1 < Morceaux.size(); I += 2) {
    QString Motifs = Morceaux[I + 1];
    Motifs.replace(';', ' ');
    QString Nom = Morceaux[I];
    // The toolkit reads the patterns from the parentheses.
    if (!Nom.contains('(')) Nom += " (" + Motifs + ")";
    R << Nom;
  }
  return R;
}

QWidget* ListeFichiersDialogue(QFileDialog* D) {
  auto* L = D->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  return L && L->isVisible() ? static_cast<QWidget*>(L) : D->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
}
QWidget* NomFichierDialogue(QFileDialog* D) { return D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
QPushButton* BoutonAccepterDialogue(QFileDialog* D) {
  auto* B = D->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  return B ? (B->button(QDialogButtonBox::Open) ? B->button(QDialogButtonBox::Open) : B->button(QDialogButtonBox::Save))
           : nullptr;
}
QPushButton* BoutonRejeterDialogue(QFileDialog* D) {
  auto* B = D->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  return B ? B->button(QDialogButtonBox::Cancel) : nullptr;
}

// ---- TChoixRepertoireDialog

TChoixRepertoireDialog::TChoixRepertoireDialog(QWidget* Proprietaire) : FProprietaire(Proprietaire) {}

TChoixRepertoireDialog::~TChoixRepertoireDialog() = default;

QPushButton* TChoixRepertoireDialog::BoutonAction() const {
  return FDialogue ? BoutonAccepterDialogue(FDialogue) : nullptr;
}

void TChoixRepertoireDialog::MettreAJourBouton() {
  QPushButton* B = BoutonAction();
  if (!B || !FDialogue) return;
  // The selected sub-folder, or the folder shown when nothing is selected.
  const QStringList Choisis = FDialogue->selectedFiles();
  const QString Nom = static_cast<QLineEdit*>(NomFichierDialogue(FDialogue))->text();
  const QString Chemin = Nom.isEmpty() ? FDialogue->directory().absolutePath()
                                       : FDialogue->directory().absoluteFilePath(Nom);
  B->setEnabled(QFileInfo(Chemin).isDir());
}

bool TChoixRepertoireDialog::Execute() {
  using namespace dialogues_fichiers_detail;
  QFileDialog D(FProprietaire);
  D.setObjectName(QStringLiteral("ChoixRepertoire"));
  D.setOption(QFileDialog::DontUseNativeDialog, true);
  D.setFileMode(QFileDialog::Directory);
  D.setOption(QFileDialog::ShowDirsOnly, true);
  if (!InitialDir.empty()) D.setDirectory(QString::fromStdString(InitialDir));
  if (!Title.empty()) D.setWindowTitle(QString::fromStdString(Title));
  if (!LabelToButtonAction.empty()) D.setLabelText(QFileDialog::Accept, QString::fromStdString(LabelToButtonAction));
  FDialogue = &D;
  struct TFin {
    QFileDialog*& F;
    ~TFin() { F = nullptr; }
  } Fin{FDialogue};
  // The name field is cleared on every change of folder: nothing selected
  // means the folder shown.
  QObject::connect(&D, &QFileDialog::directoryEntered, &D, [this, &D](const QString&) {
    if (auto* E = static_cast<QLineEdit*>(NomFichierDialogue(&D))) E->clear();
    MettreAJourBouton();
  });
  // After the dialog's own update of its button (queued), so ours decides.
  QObject::connect(&D, &QFileDialog::currentChanged, &D, [this](const QString&) { MettreAJourBouton(); },
                   Qt::QueuedConnection);
  if (auto* E = static_cast<QLineEdit*>(NomFichierDialogue(&D)))
    QObject::connect(E, &QLineEdit::textChanged, &D, [this] { MettreAJourBouton(); }, Qt::QueuedConnection);
  MettreAJourBouton();
  if (D.exec() != QDialog::Accepted) return false;
  const QStringList Choisis = D.selectedFiles();
  const QString Chemin = Choisis.isEmpty() ? D.directory().absolutePath() : Choisis.first();
  if (!QFileInfo(Chemin).isDir()) return false;
  FullPath = Dossier(Chemin).toStdString();
  QDir::setCurrent(QString::fromStdString(FullPath));
  return true;
}

// ---- TConteneursOpenDialog

TConteneursOpenDialog::TConteneursOpenDialog(QWidget* Proprietaire) {
  FDialogue = new QFileDialog(Proprietaire);
  FDialogue->setObjectName(QStringLiteral("ConteneursOpenDialog"));
  // Containers need the toolkit's own dialog.
  FDialogue->setOption(QFileDialog::DontUseNativeDialog, true);
  FHaut = new ihm::Panel(FDialogue);
  FHaut->setObjectName(QStringLiteral("MonConteneurHaut"));
  FHaut->SetBevelOuter(ihm::TBevelCut::bvNone);
  FMilieu = new ihm::Panel(FDialogue);
  FMilieu->setObjectName(QStringLiteral("MonConteneurMilieu"));
  FMilieu->SetBevelOuter(ihm::TBevelCut::bvNone);
  auto* G = qobject_cast<QGridLayout*>(FDialogue->layout());
  if (G) {
    // Below the file list (row 1), then above everything.
    dialogues_fichiers_detail::InsererLigne(G, 2, FMilieu);
    dialogues_fichiers_detail::InsererLigne(G, 0, FHaut);
  }
}

TConteneursOpenDialog::~TConteneursOpenDialog() { delete FDialogue; }

bool TConteneursOpenDialog::Execute() {
  using namespace dialogues_fichiers_detail;
  PreparerDialogue(*FDialogue, Filter, Title, InitialDir, DefaultExt, "");
  FDialogue->setAcceptMode(Enregistrement ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  FDialogue->setFileMode(ChoixDossier ? QFileDialog::Directory
                                      : Enregistrement ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  FDialogue->setOption(QFileDialog::ShowDirsOnly, ChoixDossier);
  if (!LibelleAccepter.empty()) FDialogue->setLabelText(QFileDialog::Accept, QString::fromStdString(LibelleAccepter));
  if (!FileName.empty()) FDialogue->selectFile(QString::fromStdString(FileName));
  Preparer();
  FHaut->setVisible(PanelHautVisible);
  FHaut->setFixedHeight(HauteurPanelHaut);
  FMilieu->setVisible(PanelMilieuVisible);
  FMilieu->setFixedHeight(HauteurPanelMilieu);
  if (FDialogue->exec() != QDialog::Accepted || FDialogue->selectedFiles().isEmpty()) return false;
  FileName = FDialogue->selectedFiles().first().toStdString();
  return true;
}

// ---- TCheckBoxOpenDialog

TCheckBoxOpenDialog::TCheckBoxOpenDialog(QWidget* Proprietaire) : TConteneursOpenDialog(Proprietaire) {
  HauteurPanelMilieu = 30;
  PanelHautVisible = false;
  PanelMilieuVisible = true;
  GroupBoxParametre = new ihm::GroupBox(ConteneurMilieu());
  GroupBoxParametre->setObjectName(QStringLiteral("GroupBoxParametres"));
  GroupBoxParametre->SetCaption("Paramètres");
  QFont Gras = GroupBoxParametre->font();
  Gras.setBold(true);
  GroupBoxParametre->setFont(Gras);
  GroupBoxParametre->SetAlign(ihm::TAlign::alClient);
  for (int I = 0; I < 10; ++I) {
    auto* B = new ihm::CheckBox(GroupBoxParametre);
    B->setObjectName(QStringLiteral("Parametre%1").arg(I + 1, 2, 10, QLatin1Char('0')));
    B->SetCaption("Parametre " + std::to_string(I + 1));
    QFont Normale = B->font();
    Normale.setBold(false);
    B->setFont(Normale);
    B->SetBounds(10, 20 * (I + 1), 300, 18);
    Parametres[static_cast<std::size_t>(I)] = B;
  }
}

void TCheckBoxOpenDialog::Preparer() {
  for (Cardinal I = 0; I < 10; ++I) {
    ihm::CheckBox* B = Parametres[I];
    B->SetTop(static_cast<int>(20 * (I + 1)));
    B->setVisible(I < FNombre);
  }
  HauteurPanelMilieu = static_cast<int>(20 * FNombre + 30);
}

// ---- Compacting

std::string NomZipDeBase(const std::string& Base) {
  const std::size_t Barre = Base.find_last_of('/');
  const std::size_t Point = Base.find_last_of('.');
  if (Point == std::string::npos || (Barre != std::string::npos && Point < Barre)) return Base + ".zip";
  return Base.substr(0, Point) + "(" + Base.substr(Point + 1) + ").zip";
}

TParametreZipSaveDialog::TParametreZipSaveDialog(QWidget* Proprietaire) : TCheckBoxOpenDialog(Proprietaire) {
  Enregistrement = true;
  HauteurPanelHaut = 25;
  PanelHautVisible = true;
  SetNombreDeParametre(4);
  auto* Gauche = new ihm::Panel(ConteneurHaut());
  Gauche->SetBevelOuter(ihm::TBevelCut::bvNone);
  Gauche->SetAlign(ihm::TAlign::alLeft);
  Gauche->SetWidth(93);
  auto* Libelle = new ihm::Label(Gauche);
  Libelle->SetCaption("Base à compacter");
  Libelle->SetTop(5);
  auto* Droite = new ihm::Panel(ConteneurHaut());
  Droite->SetBevelOuter(ihm::TBevelCut::bvNone);
  Droite->SetAlign(ihm::TAlign::alRight);
  Droite->SetWidth(90);
  BoutonParcourir = new ihm::Button(Droite);
  BoutonParcourir->setObjectName(QStringLiteral("Parcourir"));
  BoutonParcourir->SetCaption("Parcourir");
  BoutonParcourir->SetBounds(10, 0, 80, 25);
  BoutonParcourir->OnClick = [this](QObject*) { ParcourirClick(); };
  PanelBase = new TTmxPanel(ConteneurHaut());
  PanelBase->SetAlign(ihm::TAlign::alClient);
  PanelBase->SetAlignment(ihm::TAlignment::taLeftJustify);
  PanelBase->SetBevelInner(TBevelCut::bvLowered);
  PanelBase->SetBevelInnerLightColor(0xE4E4E4);
  PanelBase->SetBevelInnerShadowColor(ihm::clBlack);
  PanelBase->SetBevelOuter(TBevelCut::bvLowered);
  PanelBase->SetBevelOuterLightColor(ihm::clWhite);
  PanelBase->SetBevelOuterShadowColor(ihm::clGray);
  PanelBase->SetColor(ihm::clWhite);
  const char* Libelles[] = {"Avec les photos", "Avec les lettres types", "Avec les courriers archivés",
                            "Avec les documents joints"};
  for (int I = 0; I < 4; ++I) Parametres[static_cast<std::size_t>(I)]->SetCaption(Libelles[I]);
}

void TParametreZipSaveDialog::Preparer() {
  GroupBoxParametre->SetCaption("Options de compactage");
  TCheckBoxOpenDialog::Preparer();
}

void TParametreZipSaveDialog::ParcourirClick() {
  QFileDialog Parcourir(Dialogue());
  Parcourir.setObjectName(QStringLiteral("ParcourirOpenDialog"));
  Parcourir.setOption(QFileDialog::DontUseNativeDialog, true);
  Parcourir.setFileMode(QFileDialog::ExistingFile);
  if (!InitialDir.empty()) Parcourir.setDirectory(QString::fromStdString(InitialDir));
  if (Parcourir.exec() != QDialog::Accepted || Parcourir.selectedFiles().isEmpty()) return;
  AppliquerBase(Parcourir.selectedFiles().first().toStdString());
}

void TParametreZipSaveDialog::AppliquerBase(const std::string& Fichier) {
  Base = Fichier;
  PanelBase->SetCaption(" " + Base);
  const std::string Zip = NomZipDeBase(Base);
  FileName = Zip;
  Dialogue()->setDirectory(QFileInfo(QString::fromStdString(Zip)).absolutePath());
  if (auto* Nom = static_cast<QLineEdit*>(NomFichierDialogue(Dialogue())))
    Nom->setText(QFileInfo(QString::fromStdString(Zip)).fileName());
}

// ---- Teachers' mark files

TChoixRepCarnelisDialog::TChoixRepCarnelisDialog(QWidget* Proprietaire) : TConteneursOpenDialog(Proprietaire) {
  ChoixDossier = true;
  HauteurPanelHaut = 30;
  HauteurPanelMilieu = 300;
  LibelleAccepter = "Générer";
  QFont Gras = ConteneurHaut()->font();
  Gras.setBold(true);
  LabelTitre = new ihm::Label(ConteneurHaut());
  LabelTitre->setFont(Gras);
  LabelTitre->SetWordWrap(true);
  LabelTitre->SetCaption("Choisissez le répertoire de génération des copies pour les X professeurs sélectionnés :");
  LabelTitre->SetBounds(10, 5, 600, 20);
  QWidget* M = ConteneurMilieu();
  LabelNumerotation = new ihm::Label(M);
  LabelNumerotation->setFont(Gras);
  LabelNumerotation->SetWordWrap(true);
  LabelNumerotation->SetCaption(
      "Choisissez le mode de numérotation des fichiers de notes qui vont être\ngénérés :");
  LabelNumerotation->SetBounds(0, 3, 450, 28);
  RadioNumerotationAuto = new ihm::RadioButton(M);
  RadioNumerotationAuto->SetCaption("Numérotation automatique (n+1)");
  RadioNumerotationAuto->SetBounds(5, 41, 450, 18);
  RadioNumerotationAuto->SetChecked(true);
  RadioRenumerotation = new ihm::RadioButton(M);
  RadioRenumerotation->SetCaption("Renumérotation des fichiers de notes à partir du numéro");
  RadioRenumerotation->SetBounds(5, 69, 400, 18);
  PanelNumeroDepart = new TTmxPanel(M);
  PanelNumeroDepart->setObjectName(QStringLiteral("PanelNumeroDepart"));
  PanelNumeroDepart->SetBounds(315, 64, 40, 20);
  PanelNumeroDepart->SetAlignment(ihm::TAlignment::taLeftJustify);
  PanelNumeroDepart->SetBevelInnerLightColor(0xE4E4E4);
  PanelNumeroDepart->SetBevelInnerShadowColor(ihm::clBlack);
  PanelNumeroDepart->SetBevelOuter(TBevelCut::bvLowered);
  PanelNumeroDepart->SetBevelOuterLightColor(ihm::clWhite);
  PanelNumeroDepart->SetBevelOuterShadowColor(ihm::clGray);
  PanelNumeroDepart->SetColor(ihm::clWhite);
  PanelNumeroDepart->SetCaption(" 2");
  PanelNumeroDepart->setEnabled(false);
  PanelNumeroDepart->OnClick = [this](QObject*) { SaisirNumeroDepart(); };
  QObject::connect(RadioNumerotationAuto, &QRadioButton::toggled, PanelNumeroDepart,
                   [this](bool Coche) { PanelNumeroDepart->setEnabled(!Coche); });
  CaseEnvoiEmail = new ihm::CheckBox(M);
  CaseEnvoiEmail->SetCaption("Envoyer par e-mail la copie aux professeurs disposant d'un e-mail");
  CaseEnvoiEmail->SetBounds(0, 97, 450, 18);
  CaseEnvoiEmail->SetChecked(true);
  LabelMessageEmail = new ihm::Label(M);
  LabelMessageEmail->setFont(Gras);
  LabelMessageEmail->SetCaption("Message de l'e-mail (500 caractères max.)");
  LabelMessageEmail->SetBounds(0, 125, 450, 15);
  MemoMessageEmail = new ihm::Memo(M);
  MemoMessageEmail->SetBounds(0, 143, 450, 140);
}

bool TChoixRepCarnelisDialog::ChangerNumeroDepart(const std::string& Texte) {
  bool Ok = false;
  const int N = QString::fromStdString(Texte).trimmed().toInt(&Ok);
  if (Ok && N > 0) {
    PanelNumeroDepart->SetCaption(" " + std::to_string(N));
    return true;
  }
  QApplication::beep();
  MessageStandard("Format non valide !", mtAvertissement, mbOK, 0);
  return false;
}

void TChoixRepCarnelisDialog::SaisirNumeroDepart() {
  std::string Texte = QString::fromStdString(PanelNumeroDepart->Caption()).trimmed().toStdString();
  TypeToucheDeValidation Validation = tvAucune;
  const ihm::TRect R{0, 0, PanelNumeroDepart->Width(), PanelNumeroDepart->Height()};
  if (SaisieTexte(PanelNumeroDepart, 0, R, 255, true, false, false, nullptr, Validation, Texte))
    ChangerNumeroDepart(Texte);
}

bool TChoixRepCarnelisDialog::ExecuterChoix() {
  if (!Execute()) return false;
  QString D = QDir::cleanPath(QString::fromStdString(FileName));
  if (!QFileInfo(D).isDir()) return false;
  FullPath = (D.endsWith('/') ? D : D + '/').toStdString();
  return true;
}

// ---- TKVDialogueFichiers

bool TKVDialogueFichiers::ChoisirRepertoire(std::string& Repertoire, const std::string& Titre, QWidget* Proprietaire,
                                            const std::string& LibelleBouton) {
  TChoixRepertoireDialog D(Proprietaire);
  D.InitialDir = Repertoire;
  D.LabelToButtonAction = LibelleBouton;
  D.Title = Titre;
  if (!D.Execute()) return false;
  Repertoire = D.FullPath;
  return true;
}

namespace {
namespace dialogues_fichiers_detail {

bool Executer(QFileDialog::AcceptMode Mode, QFileDialog::FileMode Fichiers, QStringList& Choisis,
              const std::string& Depart, const std::string& Filtre, QWidget* Proprietaire, const std::string& Libelle,
              const std::string& Titre, const std::string& Repertoire, const std::string& Extension) {
  // The desktop's dialog where there is one.
  QFileDialog D(Proprietaire);
  D.setObjectName(QStringLiteral("DialogueFichiers"));
  D.setAcceptMode(Mode);
  D.setFileMode(Fichiers);
  PreparerDialogue(D, Filtre, Titre, Repertoire, Extension, Libelle);
  if (!Depart.empty()) D.selectFile(QString::fromStdString(Depart));
  if (D.exec() != QDialog::Accepted || D.selectedFiles().isEmpty()) return false;
  Choisis = D.selectedFiles();
  return true;
}

}  // namespace dialogues_fichiers_detail
}  // namespace

bool TKVDialogueFichiers::OuvrirFichier(std::string& NomFichier, const std::string& Filtre, QWidget* Proprietaire,
                                        const std::string& LibelleBouton, const std::string& Titre,
                                        const std::string& RepertoireInitial, const std::string& ExtensionParDefaut) {
  QStringList Choisis;
  if (!dialogues_fichiers_detail::Executer(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, Choisis, NomFichier,
                                           Filtre, Proprietaire, LibelleBouton, Titre, RepertoireInitial,
                                           ExtensionParDefaut))
    return false;
  NomFichier = Choisis.first().toStdString();
  return true;
}

bool TKVDialogueFichiers::OuvrirFichiers(std::vector<std::string>& Liste, const std::string& Filtre,
                                         QWidget* Proprietaire, const std::string& LibelleBouton,
                                         const std::string& Titre, const std::string& RepertoireInitial,
                                         const std::string& ExtensionParDefaut) {
  QStringList Choisis;
  if (!dialogues_fichiers_detail::Executer(QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, Choisis, "", Filtre,
                                           Proprietaire, LibelleBouton, Titre, RepertoireInitial, ExtensionParDefaut))
    return false;
  Liste.clear();
  for (const QString& F : Choisis) Liste.push_back(F.toStdString());
  return true;
}

bool TKVDialogueFichiers::EnregistrerFichier(std::string& NomFichier, const std::string& Filtre,
                                             QWidget* Proprietaire, const std::string& LibelleBouton,
                                             const std::string& Titre, const std::string& RepertoireInitial,
                                             const std::string& ExtensionParDefaut) {
  QStringList Choisis;
  if (!dialogues_fichiers_detail::Executer(QFileDialog::AcceptSave, QFileDialog::AnyFile, Choisis, NomFichier, Filtre,
                                           Proprietaire, LibelleBouton, Titre, RepertoireInitial,
                                           ExtensionParDefaut))
    return false;
  NomFichier = Choisis.first().toStdString();
  return true;
}

}  // namespace grd::controls
