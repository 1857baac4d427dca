# Empty compiler generated dependencies file for norta_compras.
# This may be replaced when dependencies are built.
