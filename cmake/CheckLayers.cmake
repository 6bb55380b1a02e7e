# Fails when a file includes a header of a layer above its own:
#   platform/ includes no header of a game folder;
#   framework/ includes no header of a later game folder (services, online, playfield, ...).
# Run as: cmake -DROOT=<source dir> -DGAME_FOLDERS=framework,services,... -P CheckLayers.cmake
string(REPLACE "," ";" game "${GAME_FOLDERS}")
set(later ${game})
list(REMOVE_ITEM later framework)

set(problems "")
function(check_folder dir forbidden)
  list(JOIN forbidden "|" alternatives)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.hpp ${ROOT}/${dir}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${alternatives})/")
    foreach(line IN LISTS hits)
      file(RELATIVE_PATH rel ${ROOT} ${f})
      string(STRIP "${line}" line)
      list(APPEND problems "  ${rel}: ${line}")
    endforeach()
  endforeach()
  set(problems ${problems} PARENT_SCOPE)
endfunction()

check_folder(platform "${game}")
check_folder(framework "${later}")
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "Includes against the layers (platform/ knows no game folder, framework/ no later "
                      "game folder):\n${text}")
endif()
