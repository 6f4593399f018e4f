// Comparison of two base files: both are read into the bases "Base0" and
// "Base1" of the process, the comparer's findings go to a text log written
// in UTF-16LE without byte-order mark. The window only gathers the two file
// names and calls Executer; the loader of named bases and the comparer of
// the batch tool are hooks set by the program when those tools exist, and by
// default report that they are missing.
#pragma once

#include <functional>
#include <string>

#include "framework/Resultat.h"

namespace grd {

class TComparaisonBases {
 public:
  // Reads File into the base of index Indice (0 then 1); answers null on
  // success, the failure otherwise (the base has then released its
  // in-memory structures).
  using TLireBase = std::function<IPtr<IResultat>(Integer Indice, const std::string& Fichier)>;
  // Compares Base0 with Base1; null when they are the same, the differences
  // as an error result otherwise.
  using TComparer = std::function<IPtr<IResultat>()>;
  // Releases the in-memory structures of both bases / closes the base of
  // index Indice through the registry.
  using TLibererTout = std::function<void()>;
  using TFermerBase = std::function<void(Integer Indice)>;

  // The log file is "Output.txt" in the program's private per-user temporary
  // folder; an existing one is deleted.
  TComparaisonBases();
  explicit TComparaisonBases(std::string FichierLog);

  std::string PremierFichier;
  std::string SecondFichier;
  TLireBase LireBase;
  TComparer Comparer;
  TLibererTout LibererTout;
  TFermerBase FermerBase;

  const std::string& GetFichierLog() const { return FichierLog; }
  // The comparison ("Go !"): the log holds the outcome of this run only.
  // An exception that is no error result passes out; the bases are closed
  // all the same.
  void Executer();
  // Whether there is a log to show ("Afficher le résultat").
  bool ResultatDisponible() const;

  // Appends Texte + "\r\n" to the log in UTF-16LE; failures are ignored.
  // Password values are masked first.
  void Journaliser(const std::string& Texte);

 private:
  void LireUneBase(Integer Indice, const std::string& Fichier);

  std::string FichierLog;
};

// The text with the value of every password field replaced by asterisks: on
// a line naming a password ("mot de passe", "motdepasse", "password"), what
// follows the first ':' or '=' after that name.
std::string MasquerMotsDePasse(const std::string& Texte);

}  // namespace grd
