# The floors of the house, lowest first. The ground floors (engine, platform, core, profile) include
# nothing of any folder above them, but for the profile calls listed below; the game folders call
# each other both ways, so for them the check only counts the include lines that run upward.
cmake_policy(SET CMP0057 NEW)
set(ground_floors engine platform core profile)
set(folder_order engine platform core profile backend vehicles weapons netmatch match bots match_hud garage menu
                 chat community startup content app)

# The player's data calls other subsystems where its own rules say so; each such include with what
# asks for it, as "file|included header|subject: why".
set(profile_allowed
  "profile/PropertiesManager.cpp|bots/MenuAiManager.h|profile cache: a bot host's selected vehicle is its own"
  "profile/PropertiesManager.cpp|community/UserRelations.h|profile cache: the friend list and the blacklist are cut to their maximum"
  "profile/PropertiesManager.cpp|vehicles/TankManager.h|profile cache: selecting a vehicle selects its era"
  "profile/UserSettings.cpp|bots/MenuAiManager.h|user settings: a bot host's selected vehicle is its own"
  "profile/UserSettings.cpp|community/UserRelations.h|user settings: the friend list and the blacklist are cut to their maximum"
  "profile/UserSettings.cpp|vehicles/TankManager.h|user settings: selecting a vehicle selects its era"
  "profile/UserSettingsBackup.cpp|garage/BoosterManagerUUI.h|settings backup and restore: a backup carries each vehicle's booster slots"
  "profile/UserSettingsBackup.cpp|garage/TankUpgrades.h|settings backup and restore: a backup carries each vehicle's purchase and upgrades"
  "profile/UserSettingsBackup.cpp|menu/MenuManager.h|settings backup and restore: a restore refreshes the main menu"
  "profile/UserSettingsBackup.cpp|vehicles/TankManager.h|settings backup and restore: a backup walks the vehicle catalogue and a restore resets it"
  "profile/UserManager.cpp|backend/BackEndManager.h|coins and experience: the coin balance is uploaded after a match"
  "profile/UserManager.cpp|match/PlayerStats.h|coins and experience: a match's experience and coins are added to the profile")

set(failures "")
file(GLOB src_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)
foreach(folder IN LISTS src_folders)
  if(IS_DIRECTORY ${ROOT}/src/${folder} AND NOT folder IN_LIST folder_order)
    list(APPEND failures "src/${folder} has no place in the order of floors")
  endif()
endforeach()

set(upward 0)
set(below "")
foreach(folder IN LISTS folder_order)
  list(APPEND below ${folder})
  file(GLOB_RECURSE files RELATIVE ${ROOT}/src ${ROOT}/src/${folder}/*)
  foreach(f IN LISTS files)
    file(STRINGS ${ROOT}/src/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" target "${header}")
      if(target IN_LIST below OR NOT target IN_LIST folder_order)
        continue()
      endif()
      math(EXPR upward "${upward} + 1")
      if(NOT folder IN_LIST ground_floors)
        continue()
      endif()
      set(allowed FALSE)
      foreach(entry IN LISTS profile_allowed)
        string(FIND "${entry}" "${f}|${header}|" at)
        if(folder STREQUAL "profile" AND at EQUAL 0)
          set(allowed TRUE)
        endif()
      endforeach()
      if(NOT allowed)
        list(APPEND failures "src/${f} (floor ${folder}) includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()

# A game file reaches a platform library only through the engine and platform types.
set(game_folders ${folder_order})
list(REMOVE_ITEM game_folders engine platform)
set(game_globs "")
foreach(g IN LISTS game_folders)
  list(APPEND game_globs ${ROOT}/src/${g}/*)
endforeach()
file(GLOB_RECURSE game_files ${game_globs})
foreach(f IN LISTS game_files)
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<(btBullet|Bullet|BulletCollision|BulletDynamics|LinearMath|enet/|curl/|sqlite3|pcre2|openssl/|httplib|Detour|Recast|recastnavigation)")
  foreach(line IN LISTS lines)
    list(APPEND failures "${f}: ${line}")
  endforeach()
endforeach()

string(REPLACE ";" ", " order_text "${folder_order}")
message(STATUS "upward include lines between folders (${order_text}): ${upward}")
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "Layer violations:\n${text}")
endif()
message(STATUS "layers clean")
