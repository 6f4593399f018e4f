// The engine's classes that lower layers use, and the program's folder.
#include "values/PortsMoteur.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/RamasseMiettes.h"
#include "values/PortsApplication.h"
#include "PortsValeursFactices.h"

namespace grd {
namespace {

TEST(PortsMoteur, ExceptionsEtResultatDeBase) {
  IPtr<IResultat> Base(static_cast<IResultat*>(Creer<TResultatBase>(false, nullptr, true)));
  EXPECT_TRUE(Base->EstErreur());
  EXPECT_EQ(Base->GetMessage(), "");

  IPtr<IResultat> Erreur(static_cast<IResultat*>(Creer<TErreur>("Nom de paramètres inconnu")));
  // Rebuilt from its class by the readers of exceptions: one of the
  // engine's family, carrying the result and its message.
  Possede<EResultat> Cree(
      static_cast<const TClasseEResultat*>(EExceptionLectureFichier::ClasseStatique())->CreateResultat(Erreur.get()));
  EXPECT_EQ(Cree->ClassName(), "EExceptionLectureFichier");
  auto* Net = dynamic_cast<EExceptionNet*>(Cree.get());
  ASSERT_NE(Net, nullptr);
  EXPECT_EQ(Net->Message, "Nom de paramètres inconnu");
  EXPECT_EQ(Net->GetResultat(), Erreur.get());
  TSingletonRamasseMiettes::Collecter();
}

TEST(PortsMoteur, RepertoireExecutable) {
  char Lien[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", Lien, sizeof Lien - 1), 0);
  std::string Attendu(Lien);
  Attendu.erase(Attendu.rfind('/') + 1);
  EXPECT_EQ(RepertoireExecutable(), Attendu);
  DefinirRepertoireExecutable("/opt/essai/");
  EXPECT_EQ(RepertoireExecutable(), "/opt/essai/");
  DefinirRepertoireExecutable({});
  EXPECT_EQ(RepertoireExecutable(), Attendu);
}

TEST(PortsMoteur, BaseCouranteEtSonNumero) {
  EXPECT_EQ(BaseCourante(), nullptr);
  TBaseMoteurFactice Base;
  Base.AjouterTable("Eleves").Associer(1, 1001);
  DefinirFournisseurBaseCourante([&] { return static_cast<IBaseMoteur*>(&Base); });
  ASSERT_NE(BaseCourante(), nullptr);
  EXPECT_EQ(BaseCourante()->TableParNom("Professeurs"), nullptr);
  Cardinal Ident = 0;
  EXPECT_TRUE(BaseCourante()->TableParNom("Eleves")->IdentDeNumero(1, Ident));
  EXPECT_EQ(Ident, 1001u);
  DefinirFournisseurBaseCourante({});

  const Integer Ancien = IndexBaseCourante();
  EXPECT_EQ(DefinirIndexBaseCourante(3), 3);
  EXPECT_EQ(IndexBaseCourante(), 3);
  DefinirIndexBaseCourante(Ancien);
}

}  // namespace
}  // namespace grd
