#include "framework/ModeOuvertureFichier.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Exceptions.h"
#include "values/BinaryFormatter.h"

namespace grd {
namespace {

TEST(ModeOuvertureFichier, FormeBinaire) {
  TMemoryStream Flux;
  IPtr<IBinaryFormatter> F(Creer<TBinaryFormatter>(TEncodage::Utf8, true, &Flux, false));
  // The modes of this program's bases: read-write alone.
  const TModeOuvertureFichierDynArray Modes{GOF_LectureEcriture};
  F->EcrireValeurTypee(&Modes, InfoTypeModeOuvertureFichierDynArray);
  EXPECT_EQ(Flux.Octets(), std::string("\x01\0\0\0\x02\0\0\0", 8));

  Flux.SetPosition(0);
  TModeOuvertureFichierDynArray Lus;
  F->LireValeurTypee(&Lus, InfoTypeModeOuvertureFichierDynArray);
  EXPECT_EQ(Lus, Modes);

  // An ordinal past the last mode is refused.
  Flux.Octets() = std::string("\x05\0\0\0", 4);
  Flux.SetPosition(0);
  TypeModeOuvertureFichier Mode = GOF_Aucun;
  EXPECT_THROW(F->LireValeurTypee(&Mode, InfoTypeModeOuvertureFichier), Exception);
  EXPECT_EQ(Mode, GOF_Aucun);
}

}  // namespace
}  // namespace grd
