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

# Every target lists what its own sources include, and nothing else: the modules it uses
# (DEPS: linked PUBLIC, so their own dependencies follow them) and, only in the module that
# wraps one, a back-end library (BACKENDS: linked PRIVATE, so nothing above that module sees its
# headers or its include folders). sortie_check_includes() holds every target to its lists at
# configure time: an include of a module that is not listed, or of a back end that is not the
# target's own, stops the configuration with the file and the line.

# The target that owns an include path ("platform/ui/text.h" -> platform_ui), or "" for paths
# that are not a module's (the target's own test fixtures, the standard library).
function(_sortie_module_of include out)
  set(module "")
  if(include MATCHES "^platform/services/ads/simulated/")
    set(module platform_services_ads_simulated)
  elseif(include MATCHES "^platform/services/ads/")
    set(module platform_services_ads)
  elseif(include MATCHES "^platform/([a-z_]+)/")
    set(module platform_${CMAKE_MATCH_1})
  elseif(include MATCHES "^missions/([a-z_]+)/")
    set(module missions_${CMAKE_MATCH_1})
  elseif(include MATCHES "^(foundation|sdk|ads|kit)/")
    set(module ${CMAKE_MATCH_1})
  elseif(include MATCHES "^screens/([a-z_]+)/")
    set(module screens_${CMAKE_MATCH_1})
  elseif(include MATCHES "^app/")
    set(module sortie_app)
  elseif(include MATCHES "^tests/support/")
    set(module test_support)
  endif()
  set(${out} ${module} PARENT_SCOPE)
endfunction()

# The back-end library an angle-bracket include belongs to, or "".
function(_sortie_backend_of include out)
  set(backend "")
  if(include MATCHES "^SDL")
    set(backend dep::sdl2)
  elseif(include MATCHES "^epoxy/")
    set(backend dep::epoxy)
  elseif(include MATCHES "^(bt[A-Z]|Bullet)")
    set(backend dep::bullet)
  elseif(include MATCHES "^(Detour|Recast)")
    set(backend dep::recast)
  elseif(include MATCHES "^sqlite3")
    set(backend dep::sqlite)
  elseif(include MATCHES "^curl/")
    set(backend dep::curl)
  elseif(include MATCHES "^pugi")
    set(backend dep::pugixml)
  endif()
  set(${out} ${backend} PARENT_SCOPE)
endfunction()

# sortie_check_includes(TARGET ALLOWED ...): every module and back end that the target's
# sources and the headers beside them include must be the target itself or in ALLOWED.
function(sortie_check_includes target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(src ${sources})
    if(NOT IS_ABSOLUTE ${src})
      set(src ${dir}/${src})
    endif()
    list(APPEND files ${src})
    get_filename_component(src_dir ${src} DIRECTORY)
    list(APPEND dirs ${src_dir})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(GLOB headers ${d}/*.h)
    list(APPEND files ${headers})
  endforeach()
  list(REMOVE_DUPLICATES files)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "^#include [<\"]")
    foreach(line ${lines})
      set(needed "")
      if(line MATCHES "^#include \"([^\"]+)\"")
        _sortie_module_of(${CMAKE_MATCH_1} needed)
      elseif(line MATCHES "^#include <([^>]+)>")
        _sortie_backend_of(${CMAKE_MATCH_1} needed)
      endif()
      if(needed AND NOT needed STREQUAL target AND NOT needed IN_LIST ARGN)
        file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${file})
        message(SEND_ERROR "${shown}: '${line}' needs ${needed}, which ${target} does not list")
      endif()
    endforeach()
  endforeach()
endfunction()

# sortie_library(NAME [DEPS modules...] [BACKENDS back-end libraries...] [SOURCES ...]
#                [EXCLUDE files...]): a static library of every .cpp in the current folder.
function(sortie_library name)
  cmake_parse_arguments(A "" "" "DEPS;BACKENDS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${A_EXCLUDE})
    list(REMOVE_ITEM src ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${src} ${A_SOURCES})
  target_link_libraries(${name} PUBLIC sortie_common ${A_DEPS} PRIVATE ${A_BACKENDS})
  sortie_check_includes(${name} ${A_DEPS} ${A_BACKENDS})
endfunction()

# sortie_test([DEPS ...] [LABELS ...]): a GoogleTest binary of every .cpp in the current folder,
# registered with CTest and run from the build folder. Its name follows its folder:
# tests/platform/physics holds platform_physics_tests, tests/ads/threaded ads_threaded_tests.
# A module's own tests may list its back end when they drive it directly.
function(sortie_test)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES;LABELS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "${folder}_tests")
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${src} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/sanitizers/sanitizer_defaults.cpp)
  target_link_libraries(${name} PRIVATE sortie_common ${A_DEPS} GTest::gmock GTest::gtest_main)
  sortie_check_includes(${name} ${A_DEPS})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SORTIE_ASSETS=${CMAKE_SOURCE_DIR}/assets;SDL_AUDIODRIVER=dummy"
    TIMEOUT 600)
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# sortie_bench([DEPS ...]): a Google Benchmark binary of every .cpp in the current folder,
# named after it (bench/sim holds sim_bench).
function(sortie_bench)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(name ${folder}_bench)
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE sortie_common ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  sortie_check_includes(${name} ${A_DEPS})
endfunction()
