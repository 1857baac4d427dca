file(REMOVE_RECURSE
  "CMakeFiles/norta-host_autogen"
  "norta-host_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/norta-host_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
