# Starts the program with three values (neither a base file nor an address
# and a port) in a private settings folder: it must end by itself with its
# usage, after listing each hook still on its default
# with the layer that will set it.
file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER})
set(ENV{XDG_CONFIG_HOME} ${DOSSIER})
set(ENV{XDG_DATA_HOME} ${DOSSIER})
set(ENV{XDG_RUNTIME_DIR} ${DOSSIER})
set(ENV{TMPDIR} ${DOSSIER})
execute_process(COMMAND ${PROGRAMME} un deux trois RESULT_VARIABLE code ERROR_VARIABLE erreurs TIMEOUT 30)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "code ${code} : ${erreurs}")
endif()
foreach(attendu "usage : gradalis [FICHIER.GRD | ADRESSE PORT]"
                "Crochet par défaut : AfficherMessageDiffere (posé par ui/controls"
                "Crochet par défaut : EffacementMotDePasseUtilisateur (posé par users")
  string(FIND "${erreurs}" "${attendu}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "« ${attendu} » absent de :\n${erreurs}")
  endif()
endforeach()
# A hook this program sets is never listed.
foreach(pose "DialogueMessage " "ApplicationClient " "FabriqueNotifiantReseau " "BaseUtilisateurs " "PortsMotDePasseSPR "
             "LoginUtilisateurConnecte " "PortsExtractionProfesseur " "ChangementsUtilisateurs "
             "ServicesControles " "FabriqueFenetreAttente " "DemandeParametresInternet "
             "CreationServicesBase ")
  string(FIND "${erreurs}" "Crochet par défaut : ${pose}" position)
  if(NOT position EQUAL -1)
    message(FATAL_ERROR "${pose}listé à tort :\n${erreurs}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DOSSIER})
