# Runs gradalis-outil on a small demonstration school: a base and an archive
# holding it are generated, then processed; every base must be read, copied,
# read back and found equal to its first reading, and "lire" must show the
# classes, students and periods generated. A folder holding a damaged base
# makes "traiter" fail; an output folder that is the source folder is
# refused and nothing in it changes; files the program refuses are refused
# by "lire" with their text; a base in a read-only folder is read; the
# installed tool finds its texts; a refused article is reported; two
# unreadable files make "comparer" fail. Variables: OUTIL (the program),
# DOSSIER (a folder of the build tree, emptied first), ANCIENS (the folder
# of the older and refused base files of the tests), ARBRE (the build tree,
# installed into DOSSIER), PYTHON (the interpreter that damages a copy).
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

# The command must fail (exit status 2); its outputs in Sortie.
function(echouer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE Code OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
  if(NOT Code EQUAL 2)
    message(FATAL_ERROR "${ARGN}\n -> ${Code} (2 attendu)\n${Sortie}\n${Erreurs}")
  endif()
  set(Sortie "${Sortie}${Erreurs}" PARENT_SCOPE)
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
# The language module found: the nine periods with their labels.
attendre("${Sortie}" "PERIODE                            9 articles")

# The clean folder: every base processed, exit 0.
executer("${OUTIL}" traiter --source "${DOSSIER}/source" --sortie "${DOSSIER}/sortie-propre"
         --extensions ".GRD|.ZIP" --fichier-sortie Output.txt)
attendre("${Sortie}" "2 bases traitées, 0 en échec")

# The output folder may not be the source folder (the log would replace an
# input): refused, the source left as it was.
file(SHA256 "${DOSSIER}/source/Demonstration.grd" Empreinte)
echouer("${OUTIL}" traiter --source "${DOSSIER}/source" --sortie "${DOSSIER}/source/."
        --extensions ".GRD|.ZIP" --fichier-sortie Demonstration.grd)
attendre("${Sortie}" "Le dossier de sortie ne peut pas être le dossier source")
file(SHA256 "${DOSSIER}/source/Demonstration.grd" Apres)
if(NOT Empreinte STREQUAL Apres OR EXISTS "${DOSSIER}/source/Enregistrement")
  message(FATAL_ERROR "le dossier source a changé")
endif()

# Files the program refuses are refused by the tool, with their text.
foreach(Cas "F8_enseignant.grd|est issu de Carnelis" "F7_v7.grd|antérieures à la version 8"
            "F8_monoposte.sav|inférieure à Gradalis 2008" "F8_vide.bin|Fichier invalide")
  string(REPLACE "|" ";" Cas "${Cas}")
  list(GET Cas 0 Fichier)
  list(GET Cas 1 Texte)
  echouer("${OUTIL}" lire "${ANCIENS}/${Fichier}")
  attendre("${Sortie}" "${Texte}")
endforeach()

# A base in a folder the user may read but not write is read.
file(MAKE_DIRECTORY "${DOSSIER}/lecture-seule")
file(COPY "${DOSSIER}/source/Demonstration.grd" DESTINATION "${DOSSIER}/lecture-seule"
     FILE_PERMISSIONS OWNER_READ GROUP_READ)
file(CHMOD "${DOSSIER}/lecture-seule" DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE)
execute_process(COMMAND "${OUTIL}" lire "${DOSSIER}/lecture-seule/Demonstration.grd"
                RESULT_VARIABLE Code OUTPUT_VARIABLE Sortie ERROR_VARIABLE Erreurs)
file(CHMOD "${DOSSIER}/lecture-seule" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
if(NOT Code EQUAL 0)
  message(FATAL_ERROR "base en lecture seule non lue -> ${Code}\n${Sortie}\n${Erreurs}")
endif()
attendre("${Sortie}" "ELEVE                            120 articles")

# A student stored with an Ident of 0: the read goes on without it and
# says so, with the reason.
file(MAKE_DIRECTORY "${DOSSIER}/abimee")
file(COPY "${DOSSIER}/source/Demonstration.grd" DESTINATION "${DOSSIER}/abimee")
executer("${PYTHON}" -c "import sys
p = sys.argv[1]
b = bytearray(open(p, 'rb').read())
a = b.index(b'ArTi', b.index(b'\\x05\\x00\\x00\\x00ELEVE'))
b[a + 4:a + 8] = bytes(4)
open(p, 'wb').write(b)" "${DOSSIER}/abimee/Demonstration.grd")
executer("${OUTIL}" lire "${DOSSIER}/abimee/Demonstration.grd")
attendre("${Sortie}" "Demonstration.grd : 1 article refusé à la lecture")
attendre("${Sortie}" "LireArticle ELEVE : Ident = 0")
attendre("${Sortie}" "ELEVE                            119 articles")

# Installed elsewhere, the tool finds its language module in
# ../share/gradalis/: the nine periods again.
executer("${CMAKE_COMMAND}" --install "${ARBRE}" --prefix "${DOSSIER}/installe")
executer("${DOSSIER}/installe/bin/gradalis-outil" lire "${DOSSIER}/source/Demonstration.grd")
attendre("${Sortie}" "PERIODE                            9 articles")

# Two unreadable files compared: a failure.
file(WRITE "${DOSSIER}/un.grd" "pas une base")
file(WRITE "${DOSSIER}/deux.grd" "pas une base")
echouer("${OUTIL}" comparer "${DOSSIER}/un.grd" "${DOSSIER}/deux.grd")
attendre("${Sortie}" "un.grd : lecture impossible")

# A text file beside the bases is left alone; a damaged base is logged and
# the next one still processed; the run fails, with its summary.
file(WRITE "${DOSSIER}/source/notes.txt" "pas une base")
file(WRITE "${DOSSIER}/source/Abimee.grd" "pas une base non plus")
echouer("${OUTIL}" traiter --source "${DOSSIER}/source" --sortie "${DOSSIER}/sortie"
         --extensions ".GRD|.ZIP" --fichier-sortie Output.txt)
set(Journal "${Sortie}")
attendre("${Journal}" "source/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "Enregistrement/New_Demonstration.grd : Ecriture de la base correctement effectuée.")
attendre("${Journal}" "Enregistrement/New_Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "Demonstration.zip : Base décompactée correctement.")
attendre("${Journal}" "Extraction/Demonstration.grd : Lecture de la base correctement effectuée.")
attendre("${Journal}" "source/Abimee.grd : ")
attendre("${Journal}" "3 bases traitées, 1 en échec")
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

# An older base (10.x: periods, class-period relations pointing at classes
# and report-card models whose tables are still kept raw) is converted,
# written, read back and found equal: exit 0, its file left as it was.
file(MAKE_DIRECTORY "${DOSSIER}/ancienne")
file(COPY "${ANCIENS}/F6_v10.grd" DESTINATION "${DOSSIER}/ancienne")
file(SHA256 "${DOSSIER}/ancienne/F6_v10.grd" EmpreinteAncienne)
executer("${OUTIL}" traiter --source "${DOSSIER}/ancienne" --sortie "${DOSSIER}/sortie-ancienne"
         --extensions ".GRD" --fichier-sortie Output.txt)
attendre("${Sortie}" "1 base traitée, 0 en échec")
file(SHA256 "${DOSSIER}/ancienne/F6_v10.grd" EmpreinteApres)
if(NOT EmpreinteAncienne STREQUAL EmpreinteApres)
  message(FATAL_ERROR "la base ancienne a été modifiée par le traitement")
endif()
