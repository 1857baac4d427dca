if(EXISTS "/work/main/build-bench/tests/module/module_tests")
  if(NOT EXISTS "/work/main/build-bench/tests/module/module_tests[1]_tests.cmake" OR
     NOT "/work/main/build-bench/tests/module/module_tests[1]_tests.cmake" IS_NEWER_THAN "/work/main/build-bench/tests/module/module_tests" OR
     NOT "/work/main/build-bench/tests/module/module_tests[1]_tests.cmake" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
    include("/usr/share/cmake-3.25/Modules/GoogleTestAddTests.cmake")
    gtest_discover_tests_impl(
      TEST_EXECUTABLE [==[/work/main/build-bench/tests/module/module_tests]==]
      TEST_EXECUTOR [==[]==]
      TEST_WORKING_DIR [==[/work/main/build-bench/tests/module]==]
      TEST_EXTRA_ARGS [==[]==]
      TEST_PROPERTIES [==[LABELS;gui;FIXTURES_REQUIRED;db;ENVIRONMENT;NORTA_TEST_PGHOST=/tmp/norta-t-a78ba74f;QT_QPA_PLATFORM=offscreen;NORTA_SOURCE_DIR=/work/main;TIMEOUT;300]==]
      TEST_PREFIX [==[]==]
      TEST_SUFFIX [==[]==]
      TEST_FILTER [==[]==]
      NO_PRETTY_TYPES [==[FALSE]==]
      NO_PRETTY_VALUES [==[FALSE]==]
      TEST_LIST [==[module_tests_TESTS]==]
      CTEST_FILE [==[/work/main/build-bench/tests/module/module_tests[1]_tests.cmake]==]
      TEST_DISCOVERY_TIMEOUT [==[5]==]
      TEST_XML_OUTPUT_DIR [==[]==]
    )
  endif()
  include("/work/main/build-bench/tests/module/module_tests[1]_tests.cmake")
else()
  add_test(module_tests_NOT_BUILT module_tests_NOT_BUILT)
endif()
