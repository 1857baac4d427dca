file(REMOVE_RECURSE
  "libnorta_framework.a"
)
