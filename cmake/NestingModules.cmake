# One object library per source folder, so that each subsystem builds and is tested on its own;
# nesting_core is the static library of all of them.

# nesting_module(NAME <name> DIR <folder> [DEPS <targets...>])
#   compiles <folder>/*.cpp into the object library nesting_<name>; a folder without sources
#   yet gives an interface target that carries only the include path and the dependencies.
function(nesting_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  set(target nesting_${M_NAME})
  if(sources)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY NESTING_MODULES ${M_NAME})
  set_property(GLOBAL APPEND PROPERTY NESTING_MODULE_DEPS ${M_DEPS})
endfunction()

# nesting_core: every module of the library in one static archive.
function(nesting_core_library)
  get_property(modules GLOBAL PROPERTY NESTING_MODULES)
  add_library(nesting_core STATIC ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(nesting_core PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(module ${modules})
    set(lib nesting_${module})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      target_sources(nesting_core PRIVATE $<TARGET_OBJECTS:${lib}>)
    endif()
  endforeach()
  get_property(deps GLOBAL PROPERTY NESTING_MODULE_DEPS)
  list(REMOVE_DUPLICATES deps)
  target_link_libraries(nesting_core PUBLIC ${deps})
endfunction()

# nesting_tests(NAME <name> DIR <folder> [LIBS <targets...>])
#   builds <folder>/tests/*.cpp into <name>_tests, linked with the nesting_core archive (the linker
#   takes only the objects a test needs) and LIBS, and registers every test case with CTest.
#   MODULES, where a call still names them, are covered by nesting_core.
function(nesting_tests)
  cmake_parse_arguments(T "" "NAME;DIR" "MODULES;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${T_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${T_NAME}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE nesting_core ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE NESTING_DATA_DIR="${NESTING_DATA_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
