#include "framework/Tracable.h"

#include "framework/Traceur.h"

namespace grd {

GRD_DEFINIR_CLASSE(TCustomTracable)

std::string TCustomTracable::TracerProprietes(TCustomTraceur* /*Traceur*/) { return {}; }

std::string TCustomTracable::TracerContenu(Integer /*Option*/, TCustomTraceur* /*Traceur*/) { return {}; }

std::string TracerElementClasse(ITracable& Objet, const std::string& NomClasse, Integer Option,
                                TCustomTraceur* Traceur) {
  if (!Traceur) Traceur = TTraceurParDefaut::Traceur();
  std::string Resultat = Traceur->OuvrirElement("classe", NomClasse);
  {
    // The level goes back even when a descendant's tracing raises, so the
    // tracer's later lines keep their indentation.
    struct TNiveauRetabli {
      TCustomTraceur* T;
      ~TNiveauRetabli() { T->SetNiveau(T->GetNiveau() - 1); }
    } Retabli{Traceur};
    Traceur->SetNiveau(Traceur->GetNiveau() + 1);
    Resultat += Objet.TracerProprietes(Traceur);
    Resultat += Objet.TracerContenu(Option, Traceur);
  }
  Resultat += Traceur->FermerElement("classe");
  return Resultat;
}

std::string TCustomTracable::Tracer(Integer Option, TCustomTraceur* Traceur) {
  if (!TraceActive) return {};
  return TracerElementClasse(*this, ClassName(), Option, Traceur);
}

std::string TCustomTracable::TexteComplementaire() { return {}; }

}  // namespace grd
