# Makes OUTPUT (Zelk_manual.pdf) from the chapters. Run by the build with cmake -P:
#   CHAPTERS  Markdown files in order, separated by "|"
#   INPUTS    every file the manual is made from, separated by "|"
#   DOCS      docs/manual (metadata, style sheet, pictures, the committed PDF)
#   VERSION   the plug-in's version
#   WORK      a folder for the intermediate HTML
#   PANDOC, WEASYPRINT  the converters; when not given the committed PDF is copied
# OUTPUT.sources records a digest of the inputs, so a committed PDF can be told from one made
# from other sources.
string(REPLACE "|" ";" chapters "${CHAPTERS}")
string(REPLACE "|" ";" inputs "${INPUTS}")

set(digests "")
foreach(input IN LISTS inputs)
  file(SHA256 "${input}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 digest "${digests}")
set(committed "${DOCS}/Zelk_manual.pdf")

set(recorded "")
if(EXISTS "${committed}.sources")
  file(READ "${committed}.sources" recorded)
  string(STRIP "${recorded}" recorded)
endif()

if(NOT PANDOC OR NOT WEASYPRINT)
  file(COPY_FILE "${committed}" "${OUTPUT}")
  if(NOT recorded STREQUAL digest)
    message(WARNING "docs/manual/Zelk_manual.pdf was made from other sources than the tree "
                    "holds: install pandoc and weasyprint, build, then build the target "
                    "update-manual and commit the result.")
  endif()
  return()
endif()

set(html "${WORK}/Zelk_manual.html")
execute_process(
  COMMAND "${PANDOC}" ${chapters}
          --from=markdown --to=html5 --standalone --toc --toc-depth=2 --number-sections
          "--metadata-file=${DOCS}/metadata.yaml" "--metadata=date:Version ${VERSION}"
          --css=manual.css -o "${html}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pandoc failed (${result})")
endif()
# Relative references (style sheet, pictures) are resolved in docs/manual.
execute_process(
  COMMAND "${WEASYPRINT}" --quiet --base-url "${DOCS}/" "${html}" "${OUTPUT}.tmp"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "weasyprint failed (${result})")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
file(WRITE "${OUTPUT}.sources" "${digest}\n")
if(NOT recorded STREQUAL digest)
  message(WARNING "docs/manual/Zelk_manual.pdf is older than its sources: build the target "
                  "update-manual and commit the result.")
endif()
