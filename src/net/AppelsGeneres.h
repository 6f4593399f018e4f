// Support of the generated service declarations: the method tables written
// as constant data by the generator (tools/services/generer_declarations.py,
// from src/services/declarations/Catalogue.tsv), the descriptions made from
// them, the calling side of a generated proxy and the generic frame in which
// the side that holds a service runs a received call.
//
// Generated code stays plain: per interface one constant method table, one
// dispatch function (a switch on the method's position, given the addresses
// of the call's slots) and one proxy class whose methods hand the addresses
// of their arguments to AppelerGenere. No template is instantiated per
// method, so the whole catalogue compiles cheaply.
//
// Slots. A generated method passes the address of each argument whose C++
// type is its slot's type (integers of 4 bytes, bool, one-byte
// enumerations, sets held as byte arrays, doubles, strings, arrays of
// Cardinal or strings) and a temporary for the others (Word, objects,
// interfaces), copied back after the call for var and out parameters. A
// failure while the reply is read leaves the out-parameters read so far
// written, the others unchanged.
#pragma once

#include "framework/Resultat.h"
#include "net/ProxiesAutomatiques.h"

namespace grd {

// A parameter of a generated method table.
struct TParametreGenere {
  const char* Nom;
  Byte Drapeaux;  // 0, pfConst, pfVar or pfOut
  const TInfoType* Type;
  // The stored name of the table whose articles the value designates; empty
  // for any other value; "?" while no one has said which table it is.
  const char* Table;
  bool Flux;  // a stream
};

struct TMethodeGeneree {
  Integer Indice;  // declaration index
  const char* Nom;
  bool Resultat;  // returns IResultat; nothing otherwise
  const TParametreGenere* Parametres;
  Integer NombreParametres;
  Integer OptionsEnvoi;  // the sending flags of each remote call (0 or 6)
};

// Runs method Methode (its position in the table) of the implementation
// with the call's slots (the result's first when it has one).
using TExecuteurGenere = void (*)(IInterface* Implementation, Integer Methode, void* const* Emplacements);

// One interface of the catalogue, as the generator writes it.
struct TInterfaceCatalogue {
  const char* Nom;
  TGUID IID;
  const char* Famille;
  const char* Classe;  // the implementing class ("-": none)
  Integer Rang;        // its place in the creation order of a base's services (-1: none)
  const char* Table;   // the entity table ("-": none)
  const char* Acces;   // getters: "trois", "liste", "drapeau" or "aucun"
  const TMethodeGeneree* Methodes;
  Integer NombreMethodes;
  TExecuteurGenere Executer;
};

// The description of a catalogue interface (names, flags, types, tables,
// sending flags) whose generated interface is made by Concentrateur.
TDescriptionInterface DecrireInterfaceCatalogue(const TInterfaceCatalogue& I, TFabriqueConcentrateur Concentrateur);
template <class TGeneree>
TDescriptionInterface DecrireInterfaceGeneree(const TInterfaceCatalogue& I) {
  return DecrireInterfaceCatalogue(I, &detail_proxies::FabriquerConcentrateur<TGeneree>);
}

// Every interface of the catalogue, in catalogue order (generated).
const std::vector<const TDescriptionInterface*>& DescriptionsCatalogue();

// A received call's frame for a catalogue method: one slot per parameter,
// of the kind its type description gives, run through the interface's
// dispatch function.
class TCadreGenere final : public TCadreAppel {
 public:
  TCadreGenere(const TDescriptionMethode& Methode, Integer Position, TExecuteurGenere Executeur);
  ~TCadreGenere() override;
  void Executer(IInterface* Implementation) override;

 private:
  struct TEmplacement;
  std::vector<TEmplacement*> Emplacements;
  Integer Position = 0;
  TExecuteurGenere Executeur = nullptr;
};

// The result of a generated call held in its slot.
void RangerResultat(void* Emplacement, const IPtr<IResultat>& Resultat);
IPtr<IResultat> ResultatGenere(const IPtr<IInterface>& Valeur);

// The type description of an IResultat value.
const TInfoType& InfoTypeIResultat();

// "L'indice de méthode %d est invalide".
[[noreturn]] void LeverIndiceMethodeInvalide(Integer Indice);

}  // namespace grd
