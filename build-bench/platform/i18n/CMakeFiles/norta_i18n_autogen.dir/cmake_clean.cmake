file(REMOVE_RECURSE
  "CMakeFiles/norta_i18n_autogen"
  "norta_i18n_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta_i18n_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
