# Empty compiler generated dependencies file for norta_purchasing.
# This may be replaced when dependencies are built.
