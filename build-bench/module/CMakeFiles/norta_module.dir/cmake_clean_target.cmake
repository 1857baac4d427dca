file(REMOVE_RECURSE
  "libnorta_module.a"
)
