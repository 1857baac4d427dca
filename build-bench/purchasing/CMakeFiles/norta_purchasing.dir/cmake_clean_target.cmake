file(REMOVE_RECURSE
  "libnorta_purchasing.a"
)
