cmake_minimum_required(VERSION 3.25)
# cmake -P: writes OUT, the page TEMPLATE with its markers replaced by the files' text:
# /*ZUVEX-CSS*/ by CSS, //ZUVEX-CORE-JS by CORE_JS (emscripten's single-file script), //ZUVEX-PAGE-JS by
# TABLE_JS (the trace, which PAGE_JS creates) followed by PAGE_JS. A script holding "</script"
# would end its element early; the build refuses it.
file(READ ${TEMPLATE} page)
file(READ ${CSS} css)
file(READ ${CORE_JS} core)
file(READ ${TABLE_JS} table)
file(READ ${PAGE_JS} app)
string(PREPEND app "${table}\n")
foreach(part core app)
    string(FIND "${${part}}" "</script" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "InlinePage: the ${part} script holds </script")
    endif()
endforeach()
# string(REPLACE) rather than configure_file: the scripts hold ${...} and @...@ of their own.
string(REPLACE "/*ZUVEX-CSS*/" "${css}" page "${page}")
string(REPLACE "//ZUVEX-CORE-JS" "${core}" page "${page}")
string(REPLACE "//ZUVEX-PAGE-JS" "${app}" page "${page}")
file(WRITE ${OUT} "${page}")
