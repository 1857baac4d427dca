# Empty dependencies file for norta_framework.
# This may be replaced when dependencies are built.
