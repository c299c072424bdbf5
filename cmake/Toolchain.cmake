# Language level, warnings and the tools that speed a build up.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports these inside the standard library's own strings and optionals.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()
add_compile_definitions(QT_NO_KEYWORDS)

set(YORVEX_SANITIZERS "" CACHE STRING "Sanitizers to build with, as given to -fsanitize")
if(YORVEX_SANITIZERS)
    add_compile_options(-fsanitize=${YORVEX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${YORVEX_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# mold links faster, but before 2.42.1 it puts the empty unwind records that GCC leaves for the empty cold part of a
# function into the table the unwinder searches, where one can hide the function's own record: an exception thrown
# there is then never caught and the program ends. An older mold is not used; the tests check every program's table.
find_program(MOLD mold)
if(MOLD)
    execute_process(COMMAND ${MOLD} --version OUTPUT_VARIABLE moldVersion ERROR_QUIET)
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" moldVersion "${moldVersion}")
    if(moldVersion AND moldVersion VERSION_GREATER_EQUAL 2.42.1)
        add_link_options(-fuse-ld=mold)
    endif()
endif()
