// Cost of a mailing beside the bare work it cannot avoid, in one run:
// compare the ratios, not the times.
//
// BM_LotCourriers (one iteration): 500 mails, each an HTML body and a 150 KB
// PDF attachment, as the report-card mailing makes them.
//  - "s_ecriture": building the batch and writing every mail (the MIME
//    writer: folding, encoded words, base64), no network;
//  - "s_envoi": building and sending the whole batch with TEnvoiCourriersHtml
//    over one SMTP connection to the loopback aiosmtpd server (started here,
//    in its mode that keeps nothing), RSET between mails;
//  - "s_socket": the same message bytes written over a loopback TCP
//    connection to a thread that reads and discards them;
//  - "rapport_envoi_socket" = s_envoi / s_socket, "rapport_ecriture_socket"
//    = s_ecriture / s_socket; "Mo" the megabytes of messages.
// The server is Python: most of s_envoi is its reading of the DATA lines.
//
// Smoke size (GRD_BENCH_SMOKE): 3 mails of 1 KB attachments.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/RamasseMiettes.h"
#include "messaging/AideServeurSmtp.h"
#include "messaging/ClientSmtp.h"
#include "messaging/EnvoiCourriersHtml.h"
#include "messaging/ParametresSmtp.h"
#include "platform/Sockets.h"

namespace grd {
namespace {

using THorlogeBanc = std::chrono::steady_clock;

bool Fumee() { return std::getenv("GRD_BENCH_SMOKE") != nullptr; }

double Secondes(THorlogeBanc::duration d) { return std::chrono::duration<double>(d).count(); }

std::string PdfFactice(std::size_t Taille) {
  std::string Pdf = "%PDF-1.4\n";
  std::uint32_t Graine = 777;
  while (Pdf.size() < Taille) {
    Graine = Graine * 1103515245u + 12345u;
    Pdf += static_cast<char>(Graine >> 24);
  }
  return Pdf;
}

void Remplir(TEnvoiCourriersHtml& Envoi, int Nombre, const std::string& Pdf) {
  for (int i = 0; i < Nombre; ++i) {
    TCourrierHtml* C = Envoi.NouveauCourrier();
    C->Destinataires(dcA).push_back(FormaterAdresse("Famille", std::to_string(i), "famille" + std::to_string(i) + "@ex.fr"));
    C->Sujet = "Bulletin du 1er trimestre de l'élève " + std::to_string(i);
    C->DefinirHtml(EnteteHtml("Bulletin") + "<p>Madame, Monsieur, veuillez trouver ci-joint le bulletin.</p>" +
                   PiedHtml());
    C->AjouterPieceJointe(std::string_view(Pdf), "Bulletin.pdf");
  }
}

// Writes every byte to a loopback TCP connection read by a thread that
// discards it.
double EcrireSurSocket(const std::vector<std::string>& Messages) {
  int Ecoute = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(Ecoute, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse);
  listen(Ecoute, 1);
  socklen_t Longueur = sizeof Adresse;
  getsockname(Ecoute, reinterpret_cast<sockaddr*>(&Adresse), &Longueur);
  std::thread Lecteur([Ecoute] {
    int c = accept(Ecoute, nullptr, nullptr);
    std::vector<char> Tampon(1 << 16);
    while (read(c, Tampon.data(), Tampon.size()) > 0) {
    }
    close(c);
  });
  int s = socket(AF_INET, SOCK_STREAM, 0);
  connect(s, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse);
  const auto Debut = THorlogeBanc::now();
  for (const std::string& m : Messages) {
    std::size_t Fait = 0;
    while (Fait < m.size()) {
      const ssize_t n = write(s, m.data() + Fait, m.size() - Fait);
      if (n <= 0) break;
      Fait += static_cast<std::size_t>(n);
    }
  }
  shutdown(s, SHUT_WR);
  Lecteur.join();
  const double Duree = Secondes(THorlogeBanc::now() - Debut);
  close(s);
  close(Ecoute);
  return Duree;
}

void BM_LotCourriers(benchmark::State& Etat) {
  if (!essai::ServeurSmtpDisponible()) {
    Etat.SkipWithError("python3-aiosmtpd missing");
    return;
  }
  const int Nombre = Fumee() ? 3 : 500;
  const std::string Pdf = PdfFactice(Fumee() ? 1024 : 150 * 1024);
  char Modele[] = "/tmp/grd-bench-config-XXXXXX";
  const std::string Config = mkdtemp(Modele);
  setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
  essai::TServeurSmtpEssai::TOptions Options;
  Options.Muet = true;
  essai::TServeurSmtpEssai Serveur(Options);
  TypeParametresInternet P = ParametresInternetParDefaut();
  P.Renseigne = true;
  P.NomServeur = "127.0.0.1";
  P.PortIpServeur = static_cast<Word>(Serveur.Port);
  P.NomExpediteur = "Collège";
  P.AdresseExpediteur = "secretariat@college.fr";
  EcrireParametresInternet(P);

  double Ecriture = 0, Envoi_ = 0, Socket = 0, Octets = 0;
  for (auto _ : Etat) {
    // The MIME writer alone.
    std::vector<std::string> Messages;
    auto Debut = THorlogeBanc::now();
    {
      TEnvoiCourriersHtmlGradalis Lot;
      Remplir(Lot, Nombre, Pdf);
      Lot.DaterCourriers();
      TClientSmtp Client;
      Client.AppliquerParametres(P);
      for (int i = 0; i < Lot.NombreCourriers(); ++i) {
        Lot.Courrier(i)->EcrireEntetes(Client);
        Messages.push_back(std::move(Client.MailMessage));
      }
    }
    Ecriture = Secondes(THorlogeBanc::now() - Debut);
    Octets = 0;
    for (const auto& m : Messages) Octets += static_cast<double>(m.size());

    // Building and sending.
    Debut = THorlogeBanc::now();
    {
      TEnvoiCourriersHtmlGradalis Lot;
      Remplir(Lot, Nombre, Pdf);
      IPtr<IResultat> R = Lot.Envoyer();
      if (!R || R->EstErreur()) Etat.SkipWithError(R ? R->GetMessage().c_str() : "no result");
    }
    Envoi_ = Secondes(THorlogeBanc::now() - Debut);

    Socket = EcrireSurSocket(Messages);
    TSingletonRamasseMiettes::Collecter();
  }
  Etat.counters["s_ecriture"] = Ecriture;
  Etat.counters["s_envoi"] = Envoi_;
  Etat.counters["s_socket"] = Socket;
  Etat.counters["Mo"] = Octets / 1e6;
  Etat.counters["rapport_envoi_socket"] = Socket > 0 ? Envoi_ / Socket : 0;
  Etat.counters["rapport_ecriture_socket"] = Socket > 0 ? Ecriture / Socket : 0;
  std::error_code e;
  std::filesystem::remove_all(Config, e);
}
BENCHMARK(BM_LotCourriers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grd

BENCHMARK_MAIN();
