// The client wrappers of the teacher-profile service that the
// administration screens and the profile table use.
#pragma once

#include "platform/Types.h"

namespace grd {

struct TypeAutorisationProfesseur;

// Creates the profile through the service; on success it becomes current.
// False on any failure or exception.
bool CreerProfilProfesseurSurModele(const TypeAutorisationProfesseur& Profil);
// Sends the current profile with Profil's content; true when the result is
// nil or not an error.
bool ModifierProfilProfesseur(const TypeAutorisationProfesseur& Profil);
// The same for the profile of that number.
bool ModifierProfilProfesseur(Cardinal Numero, const TypeAutorisationProfesseur& Profil);
// Makes the profile table create and change its profiles through them.
void InitialiserModuleEnveloppesProfilsProfesseur();

}  // namespace grd
