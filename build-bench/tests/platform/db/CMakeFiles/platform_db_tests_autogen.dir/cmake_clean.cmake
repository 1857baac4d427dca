file(REMOVE_RECURSE
  "CMakeFiles/platform_db_tests_autogen"
  "platform_db_tests_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/platform_db_tests_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
