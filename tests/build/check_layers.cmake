# Every include of a header of the project names its folder ("form/combobox.h"), and a folder
# includes only from itself and the folders below it:
#   form            the control model and the window description
#   logic           above form: the interlocks and the price pass
#   order           above logic: the order code
#   links           above order: the info links, and the order e-mail that carries the code
#   handlers        above them all: TForm1 made with every handler bound to its event; what
#                   makes a window lies above it
#   preview         above logic: what the preview of an order draws, without Qt
#   sheet           above preview and links: the order sheet for the parcel, without Qt
#   reader          the shop's reader, above the core, in rooms from bottom to top:
#     text            text helpers; source and mime above it, beside each other: where messages
#     source, mime    come from, and how a message is decoded
#     codes           the order codes found and checked, and the message they came in
#     report          the checked orders as text, JSON and CSV
#     run             one message, one call of bestellcode, the one order a file opens
#     imap            an IMAP folder read over the network
#     cli             bestellcode's command line
#   view            the order window on Qt, above the core and the preview, in rooms:
#     utils           text and geometry between the model and Qt
#     widgets         above utils: the widgets of our own
#     bindings        above widgets: one binding per kind of control
#     preview         above utils: the preview window
#     sheet           above preview: the order sheet painted, printed and saved as PDF
#     window          above bindings, preview and sheet: the order window put together
#   app             the program, above the view and the reader, which opens an order again
#   bestellcode     the reader's program, above the reader
# A folder with rooms is a layer of rooms: a file in it lies in one of them, and a layer above
# the folder may include from any of its rooms. The core (form, logic, order, links, handlers),
# the preview and the reader include no Qt header either. Input: SOURCE_DIR (src/).
cmake_policy(VERSION 3.22)
set(below_form "")
set(below_logic form)
set(below_order form logic)
set(below_links form logic order)
set(below_handlers form logic order links)
set(below_preview form logic)
set(below_sheet form logic order links preview)
set(below_reader form logic order links handlers)
set(rooms_reader text source mime codes report run imap cli)
set(below_reader/text ${below_reader})
set(below_reader/source ${below_reader} reader/text)
set(below_reader/mime ${below_reader} reader/text)
set(below_reader/codes ${below_reader/source} reader/source reader/mime)
set(below_reader/report ${below_reader/codes} reader/codes)
set(below_reader/run ${below_reader/report} reader/report)
set(below_reader/imap ${below_reader/run} reader/run)
set(below_reader/cli ${below_reader/imap} reader/imap)
set(below_view form logic order links preview sheet)
set(rooms_view utils widgets bindings preview sheet window)
set(below_view/utils ${below_view})
set(below_view/widgets ${below_view} view/utils)
set(below_view/bindings ${below_view/widgets} view/widgets)
set(below_view/preview ${below_view} view/utils)
set(below_view/sheet ${below_view} view/utils view/preview)
set(below_view/window ${below_view/bindings} view/bindings view/preview view/sheet)
set(below_app form logic order links handlers reader preview sheet view)
set(below_bestellcode form logic order links handlers reader)
set(core form logic order links handlers preview sheet)
set(without_qt ${core} reader bestellcode)
# Made by the configure step, and so in no folder of the sources.
set(generated shopsettings.h tachoversion.h)

# The layer a file of src/ lies in: its folder, or folder/room in a folder with rooms (a file
# directly in such a folder lies in no room).
function(layer_of path out)
    string(REGEX MATCH "^[^/]+" folder "${path}")
    if(DEFINED rooms_${folder})
        string(REGEX MATCH "^[^/]+/[^/]+/" room "${path}")
        string(REGEX REPLACE "/$" "" room "${room}")
        if(NOT room)
            set(room "${folder}/")
        endif()
        set(${out} "${room}" PARENT_SCOPE)
    else()
        set(${out} "${folder}" PARENT_SCOPE)
    endif()
endfunction()

set(faults "")
file(GLOB folders RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}")
        continue()
    endif()
    if(NOT DEFINED below_${folder})
        list(APPEND faults "src/${folder}: a folder the layers do not know")
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        layer_of("${source}" layer)
        if(NOT DEFINED below_${layer})
            list(APPEND faults "src/${source}: lies in no room the layers know of src/${folder}")
            continue()
        endif()
        set(allowed ${layer} ${below_${layer}})
        file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            if(line MATCHES "include[ \t]*\"([^\"]+)\"")
                set(header "${CMAKE_MATCH_1}")
                if(header IN_LIST generated)
                    continue()
                endif()
                layer_of("${header}" owner)
                string(REGEX MATCH "^[^/]+" owner_folder "${header}")
                if(NOT header MATCHES "/")
                    list(APPEND faults "src/${source}: \"${header}\" does not name its folder")
                elseif(NOT EXISTS "${SOURCE_DIR}/${header}")
                    list(APPEND faults "src/${source}: \"${header}\" is no header of src/")
                elseif(NOT owner IN_LIST allowed AND NOT owner_folder IN_LIST allowed)
                    list(APPEND faults "src/${source}: \"${header}\" lies in a layer above or beside ${layer}")
                endif()
            elseif(folder IN_LIST without_qt AND line MATCHES "include[ \t]*<(Q[A-Za-z]*|qt[^>]*)>")
                list(APPEND faults "src/${source}: includes the Qt header <${CMAKE_MATCH_1}>, though ${folder} is built without Qt")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
message(STATUS "every include names its folder and lies in the same layer or below")
