# Runs gradalis-outil on a small demonstration school: a base and an archive
# holding it are generated, then processed; every base must be read, copied,
# read back and found equal to its first reading, and "lire" must show the
# classes and students generated. Variables: OUTIL (the program), DOSSIER (a
# folder of the build tree, emptied first).
file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${DOSSIER}")
set(ENV{TMPDIR} "${DOSSIER}")

function(executer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE Code OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
  if(NOT Code EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n -> ${Code}\n${Sortie}\n${Erreurs}")
  endif()
  set(Sortie "${Sortie}" PARENT_SCOPE)
endfunction()

function(attendre Texte Motif)
  string(FIND "${Texte}" "${Motif}" Position)
  if(Position EQUAL -1)
    message(FATAL_ERROR "« ${Motif} » absent de :\n${Texte}")
  endif()
endfunction()

executer("${OUTIL}" demonstration "${DOSSIER}/source" --classes 14 --eleves 120 --archive)
attendre("${Sortie}" "14 classes, 120 élèves")

executer("${OUTIL}" lire "${DOSSIER}/source/Demonstration.grd")
attendre("${Sortie}" "Lecture de la base correctement effectuée.")
attendre("${Sortie}" "Classe")
attendre("${Sortie}" "ELEVE                            120 articles")

# A text file beside the bases is left alone; a damaged base is logged and
# the next one still processed.
file(WRITE "${DOSSIER}/source/notes.txt" "pas une base")
file(WRITE "${DOSSIER}/source/Abimee.grd" "pas une base non plus")
executer("${OUTIL}" traiter --source "${DOSSIER}/source" --sortie "${DOSSIER}/sortie"
         --extensions ".GRD|.ZIP" --fichier-sortie Output.txt)
set(Journal "${Sortie}")
attendre("${Journal}" "source/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "Enregistrement/New_Demonstration.grd : Ecriture de la base correctement effectuée.")
attendre("${Journal}" "Enregistrement/New_Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "Demonstration.zip : Base décompactée correctement.")
attendre("${Journal}" "Extraction/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "source/Abimee.grd : ")
string(FIND "${Journal}" "notes.txt" Texte)
string(FIND "${Journal}" "Debut comparaison" Differences)
if(NOT Texte EQUAL -1 OR NOT Differences EQUAL -1)
  message(FATAL_ERROR "compte rendu inattendu :\n${Journal}")
endif()
if(NOT EXISTS "${DOSSIER}/sortie/Output.txt")
  message(FATAL_ERROR "pas de compte rendu dans le dossier de sortie")
endif()

# Two schools of different seeds compared: both read, their students differ.
executer("${OUTIL}" demonstration "${DOSSIER}/autre" --classes 14 --eleves 120 --graine 7)
executer("${OUTIL}" comparer "${DOSSIER}/source/Demonstration.grd" "${DOSSIER}/autre/Demonstration.grd")
attendre("${Sortie}" "source/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Sortie}" "autre/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Sortie}" "Debut comparaison des NetTables")
attendre("${Sortie}" "Table [ELEVE]")
