# The game layers must not know SDL: only src/desktop and src/app may include its headers.
add_test(NAME Architecture.OnlyDesktopAndAppIncludeSdl
         COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/check_sdl_includes.cmake)
