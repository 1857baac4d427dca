file(REMOVE_RECURSE
  "CMakeFiles/session_tests_autogen"
  "session_tests_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/session_tests_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
