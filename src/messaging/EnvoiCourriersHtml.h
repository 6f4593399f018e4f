// A batch of HTML mails sent in one SMTP connection: each mail gets its
// boundary, message identifier, "X-Mailer" text and the batch's common date;
// the settings are fetched (asked of the user when incomplete); one result
// counts the mails sent and failed and names the recipients of the failed
// ones, with each failure's detailed error as a sub-result.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Resultat.h"
#include "messaging/ObjetMime.h"

namespace grd {

class TClientSmtp;

class TResultatEnvoiCourriersHtml : public TResultat {
  GRD_CLASSE(TResultatEnvoiCourriersHtml, TResultat)
 public:
  using TResultat::TResultat;  // the virtual constructor
  // A temporary result: counts 0, empty list.
  static TResultatEnvoiCourriersHtml* Create();

  void AjouterEnvoi() { ++NombreEnvoyes; }
  // Error becomes a sub-result; the recipients join DestinatairesEnEchec.
  void AjouterEchec(IResultat* Erreur, const std::vector<std::string>& Destinataires);

  // The summary of the sending (the detailed errors are the sub-results).
  std::string GetMessage() override;
  bool EstErreur() override { return NombreEchecs > 0; }

  Integer NombreEnvoyes = 0;
  Integer NombreEchecs = 0;
  // Sorted without regard to case, each recipient once.
  std::vector<std::string> DestinatairesEnEchec;
};

class TEnvoiCourriersHtml {
 public:
  TEnvoiCourriersHtml(std::string_view NomProduit, std::string_view XMailer);
  virtual ~TEnvoiCourriersHtml();
  TEnvoiCourriersHtml(const TEnvoiCourriersHtml&) = delete;
  TEnvoiCourriersHtml& operator=(const TEnvoiCourriersHtml&) = delete;

  // A new mail of the batch, which the caller fills (recipients, subject,
  // HTML, attachments). Its boundary is "NouvelleSection", 32 random
  // hexadecimal digits (upper case) and its number in the batch; its identifier the
  // batch's time stamp, its number, ".", 16 random hexadecimal digits and
  // SuffixeIdentifiant.
  TCourrierHtml* NouveauCourrier();
  virtual std::unique_ptr<TCourrierHtml> CreerCourrier(std::string_view Frontiere);
  // Every mail gets the same reading of the current date and time.
  virtual void DaterCourriers();

  Integer NombreCourriers() const { return static_cast<Integer>(Courriers.size()); }
  TCourrierHtml* Courrier(Integer Position) const { return Courriers.at(static_cast<std::size_t>(Position)).get(); }

  // Sends the whole batch once (the mails are freed afterwards, whatever
  // the outcome, except on re-entrance).
  IPtr<IResultat> Envoyer();
  // While Envoyer runs (from a stop button): interrupts the client.
  IPtr<IResultat> Interrompre();

  const std::string& Horodatage() const { return FHorodatage; }
  const std::string& XMailer() const { return FXMailer; }
  const std::string& SuffixeIdentifiant() const { return FSuffixeIdentifiant; }

 protected:
  std::vector<std::unique_ptr<TCourrierHtml>> Courriers;

 private:
  std::string FHorodatage;
  std::string FXMailer;
  std::string FSuffixeIdentifiant;
  TClientSmtp* Client = nullptr;
};

// The batch as this product creates it: its name and its client title.
class TEnvoiCourriersHtmlGradalis : public TEnvoiCourriersHtml {
 public:
  TEnvoiCourriersHtmlGradalis();
};

}  // namespace grd
