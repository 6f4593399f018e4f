// The settings of the network layer, in one process-wide record: ports, the
// discovery destination, timer delays, buffer sizes and the bounds that keep
// a peer from making this process allocate or wait without limit.
//
// The defaults are the values the protocol was designed with; the network
// client module replaces them from the program's options at start-up, and
// tests override single fields (a loopback search address, short caps...)
// and restore the defaults afterwards.
//
// Threads: read and written on the thread that runs the network layer (the
// main thread); set them before the first connection.
#pragma once

#include <string>

#include "platform/Types.h"

namespace grd {

struct TParametresReseau {
  // ---- Ports and addresses
  Word PortUdpServeur = 55000;   // where servers listen for searches
  Word PortTcpServeur = 49200;   // the server's connection port
  // Where search datagrams go. Kept as a setting so that tests (and sites
  // with a directed broadcast) never reach the whole local network.
  std::string AdresseRecherche = "255.255.255.255";

  // ---- Timers (milliseconds)
  Cardinal DelaiRechercheServeurs = 5000;       // between two search datagrams
  Cardinal DelaiSilenceServeur = 20000;         // a silent server leaves the list
  Cardinal DelaiInactivite = 60000;             // keep-alive after this much idle time
  Cardinal DelaiFenetreAttente = 1500;          // patience window of a synchronous send
  Cardinal DelaiQuestionVersion = 180000;       // limit of the server version question
  Cardinal DelaiAffichageMessage = 5000;        // display time of network error messages
  // Limit of the other synchronous waits; 0 = none (they end on the reply,
  // on disconnection or when the program ends).
  Cardinal DelaiMaximalAttente = 0;

  // ---- Sizes (bytes)
  Cardinal TailleMaximaleTrame = 0x0C800000;     // a longer frame empties the receive buffer
  Cardinal TailleMaximaleEnAttente = 0x0C800000; // pending output beyond this drops the connection
  Cardinal TailleMorceauEcritureTcp = 1024;      // a TCP write gives the socket at most this
  Cardinal GranulariteTampon = 512;              // allocation step of connection buffers
  Cardinal TailleReceptionUdp = 20482;           // largest datagram read

  // ---- Bounds on what a peer may make us hold
  UInt64 TailleMaximaleFlux = UInt64(1) << 30;    // a stream announced larger is refused
  UInt64 TailleMaximaleFluxDecompresse = UInt64(4) << 30;  // a received stream reads no further
  Cardinal TailleMaximalePaquetServi = 16u << 20; // largest packet served on request
  Cardinal NombreMaximalPaquetsVides = 100;       // empty packets in a row before giving up
  Cardinal TailleMaximaleOrdresRetenus = 0x0C800000;  // orders held back during a download
  Cardinal NombreMaximalServeurs = 256;           // entries of the discovery list
  double DelaiMaximalRefus = 1.0;                 // longest refusal delay a server may impose, in days
  Cardinal NombreLignesTraceProtocole = 2000;     // messages kept by the protocol trace

  // Once a connection receives enciphered frames, plain ones are dropped:
  // otherwise anyone on the path could inject clear messages into a session.
  bool ExigerChiffrement = true;
};

// The settings in force.
TParametresReseau& ParametresReseau();
// Back to the defaults above (tests).
void ReinitialiserParametresReseau();

}  // namespace grd
