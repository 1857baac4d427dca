# Empty dependencies file for platform_db_tests.
# This may be replaced when dependencies are built.
