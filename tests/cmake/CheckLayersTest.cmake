# The layer check, on the real tree and on fixture trees of a few files each: a tree that keeps
# the rules passes, and each fixture that breaks one is refused with that rule's words.
# Run as: cmake -DROOT=<source dir> -DWORK=<scratch folder> -P CheckLayersTest.cmake
set(check ${ROOT}/cmake/CheckLayers.cmake)

function(run_check tree out_result out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -P ${check} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(${ROOT} result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The tree breaks the layers:\n${text}")
endif()

# write_tree(<name> <path> <include> [<path> <include>]...): files holding one include each.
function(write_tree name)
  set(tree ${WORK}/${name})
  file(REMOVE_RECURSE ${tree})
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args path header)
    file(WRITE ${tree}/${path} "#pragma once\n#include \"${header}\"\n")
  endwhile()
endfunction()

set(failures "")
# expect(<name> <file> <words of the rule>): the fixture is refused, naming the file and the rule.
function(expect_refused name file words)
  run_check(${WORK}/${name} result text)
  if(result EQUAL 0)
    set(failures "${failures}\n  ${name}: passed" PARENT_SCOPE)
  elseif(NOT text MATCHES "${file}" OR NOT text MATCHES "${words}")
    set(failures "${failures}\n  ${name}: refused without naming ${file} and '${words}':\n${text}" PARENT_SCOPE)
  endif()
endfunction()
function(expect_passed name)
  run_check(${WORK}/${name} result text)
  if(NOT result EQUAL 0)
    set(failures "${failures}\n  ${name}: refused:\n${text}" PARENT_SCOPE)
  endif()
endfunction()

write_tree(humans-world humans/Human.cpp world/IRope.h world/IRope.h platform/core/Log.h)
expect_refused(humans-world "humans/Human.cpp" "humans/ includes framework/, services/, playfield/ and its own folder only")

write_tree(weapons-humans weapons/Gun.cpp humans/HumanController.h humans/HumanController.h playfield/IDamage.h)
expect_refused(weapons-humans "weapons/Gun.cpp" "weapons/ includes framework/, services/, playfield/ and its own folder only")

write_tree(playfield-hud playfield/GameplayMgr.cpp hud/UIGameplay.h hud/UIGameplay.h playfield/IUIGameplay.h)
expect_refused(playfield-hud "playfield/GameplayMgr.cpp" "playfield/ includes framework/, services/ and online/ only")

write_tree(framework-playfield framework/GameMgr.cpp playfield/GameplayMgr.h)
expect_refused(framework-playfield "framework/GameMgr.cpp" "framework/ includes no other game folder")

write_tree(services-online services/AdsMgr.cpp online/ServerMgr.h)
expect_refused(services-online "services/AdsMgr.cpp" "services/ includes framework/ only")

write_tree(server-framework server/Main.cpp framework/GameConfig.h)
expect_refused(server-framework "server/Main.cpp" "server/ includes no game folder")

write_tree(hud-app hud/UIHome.cpp app/GameServices.h)
expect_refused(hud-app "hud/UIHome.cpp" "hud/ includes every game folder but app/")

write_tree(platform-game platform/core/Log.cpp framework/GameMgr.h)
expect_refused(platform-game "platform/core/Log.cpp" "platform/ includes no game folder")

# What the rules allow: a room through playfield/, the editor and the screens over the rooms.
write_tree(allowed humans/Human.cpp playfield/ITwoHandHoldWeapon.h weapons/Gun.cpp weapons/Bullet.h
           world/Rope.cpp services/AnalyticsLogMgr.h modeditor/Editor.cpp humans/HumanController.h
           hud/UIGameplay.cpp modeditor/Editor.h playfield/GameplayMgr.cpp online/ServerMgr.h
           app/main.cpp hud/UIHome.h)
expect_passed(allowed)

if(failures)
  message(FATAL_ERROR "Layer check fixtures:${failures}")
endif()
