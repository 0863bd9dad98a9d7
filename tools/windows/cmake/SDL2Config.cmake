# SDL2 as scripts/windows.sh builds it for Windows: a static library and the Windows libraries it
# calls. The game keeps its own main (SDL_MAIN_HANDLED), so SDL2main is not linked.
set(_prefix ${SEVENARMS_WINDOWS_PREFIX})
if(NOT EXISTS ${_prefix}/lib/libSDL2.a)
  set(SDL2_FOUND FALSE)
  set(SDL2_NOT_FOUND_MESSAGE "no libSDL2.a in SEVENARMS_WINDOWS_PREFIX (${_prefix})")
  return()
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES
    IMPORTED_LOCATION ${_prefix}/lib/libSDL2.a
    INTERFACE_INCLUDE_DIRECTORIES "${_prefix}/include/SDL2;${_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS SDL_MAIN_HANDLED
    INTERFACE_LINK_LIBRARIES "m;kernel32;user32;gdi32;winmm;imm32;ole32;oleaut32;version;uuid;advapi32;setupapi;shell32;dinput8")
endif()
set(SDL2_FOUND TRUE)
