# The Windows cross build (scripts/windows.sh): a static runtime, the POSIX stand-ins
# of posix.h, and what it takes from a native build (SEVENARMS_HOST_BUILD) instead of running the
# tools it compiles: the stage layouts, the generated assets, and layoutc for the tests' name.
add_link_options(-static)
add_library(windows_posix STATIC ${CMAKE_CURRENT_LIST_DIR}/posix.cpp)
target_link_libraries(windows_posix PUBLIC psapi)
# M_PI and the other constants of math.h only with this in mingw.
add_compile_definitions(_USE_MATH_DEFINES)
add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/posix.h)
link_libraries(windows_posix)

set(SEVENARMS_HOST_BUILD "" CACHE PATH "The native build whose tools made the layouts and assets")
set(_host ${SEVENARMS_HOST_BUILD})
foreach(_made generated/stage_layout_data.cpp images.stamp sounds.stamp tools/layoutc/layoutc)
  if(NOT EXISTS ${_host}/${_made})
    message(FATAL_ERROR "SEVENARMS_HOST_BUILD (${_host}) lacks ${_made}: build its "
                        "stage_layout, images, sounds and layoutc targets first")
  endif()
endforeach()
set(STAGE_LAYOUT_SOURCE ${_host}/generated/stage_layout_data.cpp)
set(STAGE_LAYOUT_TARGET "")
add_executable(layoutc IMPORTED GLOBAL)
set_target_properties(layoutc PROPERTIES IMPORTED_LOCATION ${_host}/tools/layoutc/layoutc)
set(_assets)
foreach(_folder graphics icons map sound)
  list(APPEND _assets COMMAND ${CMAKE_COMMAND} -E copy_directory ${_host}/game/${_folder}
       ${GAME_DIR}/${_folder})
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/images.stamp
  ${_assets}
  COMMAND ${CMAKE_COMMAND} -E copy ${_host}/game/sevenarms-assets.txt ${GAME_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/images.stamp
  DEPENDS ${_host}/images.stamp ${_host}/sounds.stamp
  COMMENT "Copying the native build's assets"
  VERBATIM)
add_custom_target(images ALL DEPENDS ${CMAKE_BINARY_DIR}/images.stamp)

# Deferred to the end of the top folder, where the game and the test programs are defined: the
# game gets its manifest (its picture names are UTF-8, and so must be the ANSI code page), and
# the Windows test programs are the unit and sdl tiers without the files that start processes
# (those that include sys/wait.h, run_command.h or xvfb_display.h: fork, wait, a shell, signals)
# and those that need links, FIFOs or open_memstream (headless_game.h's traces; docs/windows.md).
set(WINDOWS_DIR ${CMAKE_CURRENT_LIST_DIR})
enable_language(RC)
function(windows_adjust_targets)
  target_sources(sevenarms PRIVATE ${WINDOWS_DIR}/sevenarms.rc)
  # replay and the test programs open the same UTF-8 names, so they carry the manifest too.
  target_sources(replay PRIVATE ${WINDOWS_DIR}/sevenarms.rc)
  foreach(tier unit sdl)
    get_target_property(sources game_tests_${tier} SOURCES)
    set(kept)
    foreach(source IN LISTS sources)
      file(STRINGS ${CMAKE_SOURCE_DIR}/tests/${source} waits
           REGEX "^#include (<sys/wait.h>|\"run_command.h\"|\"xvfb_display.h\"|\"window_game.h\"|\"headless_game.h\")|open_memstream")
      if(NOT waits AND NOT source MATCHES "^test_(saved_file|whole_game)[.]cpp$")
        list(APPEND kept ${source})
      endif()
    endforeach()
    set_property(TARGET game_tests_${tier} PROPERTY SOURCES ${kept} ${WINDOWS_DIR}/sevenarms.rc)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL windows_adjust_targets)
