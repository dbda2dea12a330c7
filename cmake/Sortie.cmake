# Build helpers shared by every module: common options, module discovery, libraries and tests.

add_library(sortie_common INTERFACE)
target_include_directories(sortie_common INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(sortie_common INTERFACE
  SORTIE_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_compile_options(sortie_common INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(SORTIE_WERROR)
  target_compile_options(sortie_common INTERFACE -Werror)
endif()
# GCC 12's optimiser reports a false -Wrestrict inside std::string's own code (GCC bug 105651)
# wherever a test joins strings; only optimised builds are affected.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(sortie_common INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(SORTIE_SANITIZE STREQUAL "address")
  target_compile_options(sortie_common INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(sortie_common INTERFACE -fsanitize=address,undefined,float-cast-overflow)
elseif(SORTIE_SANITIZE STREQUAL "thread")
  target_compile_options(sortie_common INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(sortie_common INTERFACE -fsanitize=thread)
endif()

# Adds every direct sub-folder of DIR that holds a CMakeLists.txt.
function(sortie_add_modules dir)
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# sortie_library(NAME [DEPS ...]): a static library of every .cpp in the current folder.
function(sortie_library name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${src} ${A_SOURCES})
  target_link_libraries(${name} PUBLIC sortie_common ${A_DEPS})
endfunction()

# sortie_test(NAME [DEPS ...]): a GoogleTest binary of every .cpp in the current folder,
# registered with CTest and run from the build folder.
function(sortie_test name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES;LABELS" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${src} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE sortie_common ${A_DEPS} GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SORTIE_ASSETS=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy"
    TIMEOUT 600)
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()
