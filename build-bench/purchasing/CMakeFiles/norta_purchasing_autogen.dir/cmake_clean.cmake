file(REMOVE_RECURSE
  "CMakeFiles/norta_purchasing_autogen"
  "norta_purchasing_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_purchasing_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
