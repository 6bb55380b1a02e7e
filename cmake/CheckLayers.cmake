# Fails when a file includes a header of a folder its layer may not use. The rules, one a folder:
#   platform/ includes no game folder;
#   framework/ includes no other game folder;
#   services/ includes framework/ only; online/ includes framework/ and services/;
#   playfield/ includes framework/, services/ and online/ only;
#   humans/, weapons/ and world/ include framework/, services/, playfield/ and their own folder:
#     never one another, never hud/ (they meet through the interfaces of playfield/);
#   modeditor/ includes those and humans/, weapons/, world/ besides;
#   hud/ includes every game folder but app/;
#   server/ includes no game folder;
#   app/ composes everything.
# Every folder may include platform/ (but platform/ itself) and its own files.
# Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
# Each refusal names the file, the include and the rule it breaks.

set(all_folders framework services online playfield humans weapons world modeditor hud server app)

set(allowed_platform "")
set(rule_platform "platform/ includes no game folder")
set(allowed_framework "")
set(rule_framework "framework/ includes no other game folder")
set(allowed_services framework)
set(rule_services "services/ includes framework/ only")
set(allowed_online framework services)
set(rule_online "online/ includes framework/ and services/ only")
set(allowed_playfield framework services online)
set(rule_playfield "playfield/ includes framework/, services/ and online/ only")
foreach(room humans weapons world)
  set(allowed_${room} framework services playfield)
  string(CONCAT rule_${room} "${room}/ includes framework/, services/, playfield/ and its own folder "
                "only: never another of humans/, weapons/ and world/, never hud/ (they meet through "
                "the interfaces of playfield/)")
endforeach()
set(allowed_modeditor framework services playfield humans weapons world)
set(rule_modeditor "modeditor/ includes framework/, services/, playfield/, humans/, weapons/ and world/ only")
set(allowed_hud framework services online playfield humans weapons world modeditor)
set(rule_hud "hud/ includes every game folder but app/")
set(allowed_server "")
set(rule_server "server/ includes no game folder")

set(problems "")
foreach(dir platform ${all_folders})
  if(dir STREQUAL "app" OR NOT IS_DIRECTORY ${ROOT}/${dir})
    continue()
  endif()
  set(forbidden ${all_folders})
  list(REMOVE_ITEM forbidden ${dir} ${allowed_${dir}})
  if(NOT forbidden)
    continue()
  endif()
  list(JOIN forbidden "|" alternatives)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
    foreach(line IN LISTS hits)
      file(RELATIVE_PATH rel ${ROOT} ${f})
      string(STRIP "${line}" line)
      list(APPEND problems "  ${rel}: ${line}  (${rule_${dir}})")
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
