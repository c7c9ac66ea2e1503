-- Registers of KOVRA_FIS (companies, countries), KOVRA_FIN (postal codes,
-- cities, customers) and KOVRA_MAT (states, materials, families, groups,
-- entry invoices, stock account).
-- Oracle NUMBER columns are numeric, DATE columns timestamp(0). Columns the
-- module does not read are nullable, so rows can be written naming only the
-- columns it reads.

-- KOVRA_FIS -------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS kovra_fis.empresa (
    codigo_empresa  numeric PRIMARY KEY,
    razao_social    varchar(100),
    nome_fantasia   varchar(60),
    cnpj            varchar(18),
    sif             numeric,
    logotipo        bytea
);

CREATE TABLE IF NOT EXISTS kovra_fis.pais (
    id_pais    numeric PRIMARY KEY,
    descricao  varchar(60),
    sigla      varchar(3)
);

-- KOVRA_FIN -------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS kovra_fin.cidade (
    id_cidade  numeric PRIMARY KEY,
    descricao  varchar(60),
    uf         varchar(2)
);

CREATE TABLE IF NOT EXISTS kovra_fin.cep (
    cep            varchar(9) PRIMARY KEY,
    codigo_cidade  numeric,
    logradouro     varchar(100)
);
CREATE INDEX IF NOT EXISTS cep_cidade_ix ON kovra_fin.cep (codigo_cidade);

CREATE TABLE IF NOT EXISTS kovra_fin.cliente (
    codigo_cliente  numeric PRIMARY KEY,
    id_entidade     numeric,
    uf              varchar(2)
);
CREATE INDEX IF NOT EXISTS cliente_entidade_ix ON kovra_fin.cliente (id_entidade);

-- KOVRA_MAT -------------------------------------------------------------------

CREATE TABLE IF NOT EXISTS kovra_mat.estado (
    uf    varchar(2) PRIMARY KEY,
    nome  varchar(40)
);

CREATE TABLE IF NOT EXISTS kovra_mat.familia (
    codigo_familia  numeric PRIMARY KEY,
    nome            varchar(60)
);

-- A group code is unique within its family only.
CREATE TABLE IF NOT EXISTS kovra_mat.grupo (
    codigo_familia  numeric NOT NULL,
    codigo_grupo    numeric NOT NULL,
    nome            varchar(60),
    PRIMARY KEY (codigo_familia, codigo_grupo)
);
CREATE INDEX IF NOT EXISTS grupo_codigo_ix ON kovra_mat.grupo (codigo_grupo);

CREATE TABLE IF NOT EXISTS kovra_mat.material (
    codigo_material  numeric PRIMARY KEY,
    descricao        varchar(120),
    codigo_familia   numeric,
    codigo_grupo     numeric,
    tipo_material    varchar(1),
    situacao         varchar(1)
);

CREATE OR REPLACE VIEW kovra_mat.v_material AS
SELECT m.codigo_material,
       m.descricao,
       m.codigo_familia,
       m.codigo_grupo,
       m.tipo_material,
       m.situacao
  FROM kovra_mat.material m;

CREATE TABLE IF NOT EXISTS kovra_mat.nota_entrada (
    sequencial_nota_entrada  numeric PRIMARY KEY,
    data_entrada             timestamp(0),
    codigo_empresa           numeric,
    numero_nota              numeric,
    serie                    varchar(5)
);
CREATE INDEX IF NOT EXISTS nota_entrada_data_ix ON kovra_mat.nota_entrada (data_entrada);

-- Stock account: one row per entry (SEQUENCIAL_MATERIAL) of a material.
CREATE TABLE IF NOT EXISTS kovra_mat.conta_corrente_estoque (
    sequencial_material       numeric PRIMARY KEY,
    codigo_material           numeric,
    codigo_tipo_movimentacao  numeric,
    data_saldo                timestamp(0),
    quantidade                numeric,
    operacao                  varchar(1),
    codigo_empresa            numeric
);
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_data_ix
    ON kovra_mat.conta_corrente_estoque (codigo_empresa, data_saldo);
CREATE INDEX IF NOT EXISTS conta_corrente_estoque_material_ix
    ON kovra_mat.conta_corrente_estoque (codigo_material);

CREATE OR REPLACE VIEW kovra_mat.v_conta_corrente_estoque AS
SELECT cc.sequencial_material,
       cc.codigo_material,
       cc.codigo_tipo_movimentacao,
       cc.data_saldo,
       cc.quantidade,
       cc.operacao,
       cc.codigo_empresa
  FROM kovra_mat.conta_corrente_estoque cc;
