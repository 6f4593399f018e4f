// What the subject tables ask of the layers built above them.
//
// Attaching a subject to a meta-subject by correspondence of labels belongs
// to the national imports (the correspondence table and the creation of
// the meta-subject it names); until they set it, the hook leaves the
// subject's meta-subject unchanged.
//
// Threads: the GUI thread only.
#pragma once

#include <functional>

#include "platform/Types.h"

namespace grd {

// (NumeroMatiere, Couleur): gives the subject the meta-subject its label
// corresponds to, with that colour.
using TAttributionMetaMatiere = std::function<void(Cardinal NumeroMatiere, Cardinal Couleur)>;
void DefinirAttributionMetaMatiere(TAttributionMetaMatiere Attribution);
// Nothing when the hook is not set or the subject is 0.
void AttribuerMetaMatiereParCorrespondance(Cardinal NumeroMatiere, Cardinal Couleur);

// Registers this file's hooks in the program's list of hooks (start-up).
void EnregistrerCrochetsMatieres();

}  // namespace grd
