file(REMOVE_RECURSE
  "CMakeFiles/norta-host_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/norta-host_autogen.dir/ParseCache.txt"
  "norta-host_autogen"
  "CMakeFiles/norta-host.dir/main.cpp.o"
  "CMakeFiles/norta-host.dir/main.cpp.o.d"
  "CMakeFiles/norta-host.dir/norta-host_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/norta-host.dir/norta-host_autogen/mocs_compilation.cpp.o.d"
  "norta-host"
  "norta-host.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/norta-host.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
