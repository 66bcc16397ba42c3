# Chronological screen: the dated deposits from row 3; Per Yr takes columns 7 and 8.
range 0 0 15 4095
width 0 10
width 1 13
width 2 9
width 3 9
width 4 13
width 5 13
width 6 12
width 7 6
label 0 0 ' CHRONOLOGICAL SCREEN
label 1 1 ^ Principal
label 2 1 ^ True
label 3 1 ^ Loan
label 4 1 ^ Single Dep
label 5 1 ^ Interest
label 6 1 ^ Periodic
label 7 1 ^ Per
label 0 2 ^ Date
label 1 2 ^ $
label 2 2 ^ Rate %
label 3 2 ^ Rate %
label 4 2 ^ or Sum $
label 5 2 ^ $
label 6 2 ^ Deposit $
label 7 2 ^ Yr
