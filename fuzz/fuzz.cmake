# Fuzz targets: every folder fuzz/<name>/ with a <name>.cpp harness, its kept
# inputs in corpus/ and the inputs that once failed in regressions/.
#
# With PLOTTER_FUZZ each harness becomes the libFuzzer program fuzz_<name>
# (run it with tools/fuzz NAME SECONDS). Otherwise all harnesses are linked
# into fuzz_replay_tests, an ordinary test program that feeds every kept
# input to its harness once.
file(GLOB fuzz_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*)
set(fuzz_names "")
foreach(dir ${fuzz_dirs})
  get_filename_component(name ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/${name}.cpp)
    list(APPEND fuzz_names ${name})
  endif()
endforeach()

if(PLOTTER_FUZZ)
  foreach(name ${fuzz_names})
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}/${name}.cpp)
    target_compile_definitions(fuzz_${name} PRIVATE FUZZ_ENTRY=LLVMFuzzerTestOneInput)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(fuzz_${name} PRIVATE -fsanitize=fuzzer
      ${PLOTTER_MODULES} Threads::Threads)
    plotter_connect_upcalls(fuzz_${name})
  endforeach()
elseif(fuzz_names)
  set(declarations "")
  set(rows "")
  set(sources "")
  foreach(name ${fuzz_names})
    set(src ${CMAKE_SOURCE_DIR}/fuzz/${name}/${name}.cpp)
    set_source_files_properties(${src} PROPERTIES COMPILE_DEFINITIONS FUZZ_ENTRY=fuzz_entry_${name})
    list(APPEND sources ${src})
    string(APPEND declarations "extern \"C\" int fuzz_entry_${name}(const uint8_t *, size_t);\n")
    string(APPEND rows "    {\"${name}\", fuzz_entry_${name}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_registry.cpp CONTENT
"// Made by fuzz/fuzz.cmake: the harnesses of fuzz/.
#include \"fuzz/fuzz_registry.h\"

${declarations}
const FuzzTarget kFuzzTargets[] = {
${rows}};
const size_t kFuzzTargetCount = sizeof kFuzzTargets / sizeof kFuzzTargets[0];
" @ONLY)
  add_executable(fuzz_replay_tests ${CMAKE_SOURCE_DIR}/fuzz/replay_test.cpp
    ${CMAKE_BINARY_DIR}/fuzz_registry.cpp ${sources})
  target_include_directories(fuzz_replay_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(fuzz_replay_tests PRIVATE FUZZ_DIR="${CMAKE_SOURCE_DIR}/fuzz")
  target_link_libraries(fuzz_replay_tests PRIVATE
    ${PLOTTER_MODULES} GTest::gtest GTest::gtest_main Threads::Threads)
  plotter_connect_upcalls(fuzz_replay_tests)
  gtest_discover_tests(fuzz_replay_tests DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 LABELS fuzz_replay)
endif()
