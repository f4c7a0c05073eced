# Every test runs with a private runtime folder and a private config, data and cache home,
# so no test ever reads or writes the real user's settings, and Qt draws offscreen.
set(OSTREL_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")
file(MAKE_DIRECTORY "${OSTREL_TEST_HOME}/runtime" "${OSTREL_TEST_HOME}/config" "${OSTREL_TEST_HOME}/data"
                    "${OSTREL_TEST_HOME}/cache")
file(CHMOD "${OSTREL_TEST_HOME}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(OSTREL_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "XDG_RUNTIME_DIR=${OSTREL_TEST_HOME}/runtime"
  "XDG_CONFIG_HOME=${OSTREL_TEST_HOME}/config"
  "XDG_DATA_HOME=${OSTREL_TEST_HOME}/data"
  "XDG_CACHE_HOME=${OSTREL_TEST_HOME}/cache")
# End-to-end tests keep their screenshots here, for a person to look at.
set(OSTREL_E2E_SHOTS "${CMAKE_BINARY_DIR}/e2e-screenshots")
if(OSTREL_SANITIZE)
  list(APPEND OSTREL_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endif()

# ostrel_gtest(<target> SOURCES ... LIBS ...): a GoogleTest program whose cases CTest lists one by one.
function(ostrel_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  # The environment goes in through env(1): a list given as the ENVIRONMENT property does not survive
  # the discovery script, which would set only its first variable.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${OSTREL_TEST_ENVIRONMENT}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
