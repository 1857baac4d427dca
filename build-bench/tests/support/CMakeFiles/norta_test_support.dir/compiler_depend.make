# Empty compiler generated dependencies file for norta_test_support.
# This may be replaced when dependencies are built.
