#include "services/wrappers/Enveloppes.h"

#include <exception>
#include <mutex>

#include "engine/AccesXi.h"
#include "engine/NetXi.h"
#include "net/RegistreProxies.h"
#include "platform/Format.h"
#include "platform/RegistreCrochets.h"
#include "values/PortsMoteur.h"

namespace grd {

namespace {
namespace enveloppes_detail {
struct TTraceur {
  std::mutex Verrou;
  TTraceurEnveloppes Traceur;
};
TTraceur& Traceur() {
  static auto* t = new TTraceur;
  return *t;
}
void Tracer(std::string_view Nom, std::string_view Message) {
  TTraceurEnveloppes f;
  {
    auto& t = Traceur();
    std::lock_guard Garde(t.Verrou);
    f = t.Traceur;
  }
  if (f) f(Nom, Message);
}
}  // namespace enveloppes_detail
}  // namespace

void DefinirTraceurEnveloppes(TTraceurEnveloppes Traceur) {
  auto& t = enveloppes_detail::Traceur();
  std::lock_guard Garde(t.Verrou);
  t.Traceur = std::move(Traceur);
}

void EnregistrerCrochetsEnveloppes() {
  EnregistrerCrochet("TraceurEnveloppes", "app", [] {
    auto& t = enveloppes_detail::Traceur();
    std::lock_guard Garde(t.Verrou);
    return static_cast<bool>(t.Traceur);
  });
}

namespace enveloppes {

bool Reussite(IResultat* Resultat) { return !Resultat || !Resultat->EstErreur(); }

bool Executer(std::string_view Nom, const std::function<bool()>& Corps) {
  try {
    return Corps();
  } catch (const EResultat& e) {
    IPtr<IResultat> R = e.GetResultat();
    enveloppes_detail::Tracer(Nom, R ? R->GetMessage() : e.Message);
  } catch (const Exception& e) {
    enveloppes_detail::Tracer(Nom, e.Message);
  } catch (const std::exception& e) {
    enveloppes_detail::Tracer(Nom, e.what());
  } catch (...) {
    enveloppes_detail::Tracer(Nom, "exception inconnue");
  }
  return false;
}

TNetXi& TableCourante(std::string_view NomTable) {
  IBaseMoteur* Base = BaseCourante();
  if (!Base) throw Exception("Aucune base courante");
  auto* Table = dynamic_cast<TNetXi*>(Base->TableParNom(NomTable));
  if (!Table) throw Exception(Format("Table inconnue : %s", {std::string(NomTable)}));
  if (!Table->Xi()) throw Exception(Format("La table %s n'est pas ouverte", {std::string(NomTable)}));
  return *Table;
}

Cardinal NumeroCourant(std::string_view NomTable) { return XiNumeroCourant(TableCourante(NomTable).Xi()); }

bool AllerANumero(std::string_view NomTable, Cardinal Numero) {
  return XiAllerANumero(TableCourante(NomTable).Xi(), Numero);
}

void LeverServiceAbsent(const TGUID& Service) { LeverServiceNonRecense(Service); }

void Lier(TObjetNetArticle& Porteur, std::string_view NomTable, const void* Article) {
  Porteur.Initialiser(&TableCourante(NomTable), Article);
}

}  // namespace enveloppes
}  // namespace grd
