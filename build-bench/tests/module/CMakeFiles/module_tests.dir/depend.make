# Empty dependencies file for module_tests.
# This may be replaced when dependencies are built.
