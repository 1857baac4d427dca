file(REMOVE_RECURSE
  "CMakeFiles/norta_module_resources_1_autogen"
  "norta_module_resources_1_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_module_resources_1_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
